/*
 * Hangs the egg under the player's transform when the player touches this trigger, and does
 * nothing if either reference is empty.
 */
#include "spider/Collect.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace spider {

void Collect::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player") || !egg || !player) return;
    egg->transform().set_parent(&player->transform(), true);
}

}  // namespace spider
