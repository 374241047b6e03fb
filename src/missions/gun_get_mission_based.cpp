/*
 * Passes the mission on from a trigger contact; both links are optional, and a null next_destiny
 * still reaches set_destination as null before the pick-up switches itself off.
 */
#include "missions/gun_get_mission_based.h"

#include "foundation/GameTags.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace missions {

void gun_get_mission_based::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    if (next_destiny) next_destiny->set_active(true);
    if (mission) mission->set_destination(next_destiny);
    game_object().set_active(false);
}

}  // namespace missions
