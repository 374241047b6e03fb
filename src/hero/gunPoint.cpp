/*
 * Lets only the player's volume through, skips a target that is not set, and switches its own
 * object off last.
 */
#include "hero/gunPoint.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace hero {

void gunPoint::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    if (lastpoint) lastpoint->set_active(true);
    if (lastpointins) lastpointins->set_active(true);
    game_object().set_active(false);
}

}  // namespace hero
