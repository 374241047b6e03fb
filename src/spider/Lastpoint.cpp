/*
 * Activates `enemies` when a collider tagged "Player" enters the trigger; entering again just
 * repeats the same call.
 */
#include "spider/Lastpoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void Lastpoint::on_trigger_enter(vc::Collider& other) {
    if (other.game_object().compare_tag("Player")) set_active(enemies, true);
}

}  // namespace spider
