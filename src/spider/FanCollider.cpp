/*
 * Turns the player's touch into a timed loss: the effect at once, then the hint and the loss panel
 * through two delayed calls bound in the constructor.
 */
#include "spider/FanCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

FanCollider::FanCollider() {
    bind("guide_for_fan", &FanCollider::guide_for_fan);
    bind("complete_lose", &FanCollider::complete_lose);
}

void FanCollider::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    enable(fans, false);
    activate(particles, true);
    invoke("guide_for_fan", 1.0f);
    // Counted from the touch, not from the hint, so the switch view lasts 3 - 1 = 2 seconds.
    invoke("complete_lose", 3.0f);
}

void FanCollider::guide_for_fan() {
    activate(playercam, false);
    activate(switchcam, true);
    pop_up(scene(), guide, 0.5f);
}

void FanCollider::complete_lose() {
    // Undoes guide_for_fan() before the loss panel comes up.
    activate(playercam, true);
    activate(switchcam, false);
    shrink(scene(), guide, 0.2f);
    pop_up(scene(), completeLost, 0.5f);
}

}  // namespace spider
