/*
 * Swaps two guide objects when the player enters, switching the old one off before the new one on.
 */
#include "spider/NexPoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void NexPoint::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    set_active(current, false);
    set_active(next, true);
}

}  // namespace spider
