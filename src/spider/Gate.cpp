/*
 * Turns on the `gate` animator when a collider tagged "Boy" enters this trigger; other tags are
 * ignored.
 */
#include "spider/Gate.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

void Gate::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Boy")) return;
    enable(gate, true);
}

}  // namespace spider
