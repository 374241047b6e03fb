/*
 * Shows cars_object when the player-tagged object enters; other colliders and an unset object are
 * ignored.
 */
#include "missions/cars_active_mission_based.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace missions {

void cars_active_mission_based::on_trigger_enter(vc::Collider& other) {
    if (other.game_object().compare_tag(foundation::tags::kPlayer) && cars_object) cars_object->set_active(true);
}

}  // namespace missions
