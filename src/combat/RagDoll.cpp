/*
 * Adds up frame time from creation and, once the random limit is passed, switches the Animator off
 * again on each later update.
 */
#include "combat/RagDoll.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace combat {

void RagDoll::awake() {
    time_to_limp = random().range(1.0f, 4.0f);
}

void RagDoll::update() {
    counter += time().delta_time();
    if (counter > time_to_limp) {
        if (auto* anim = game_object().get_component<vc::Animator>()) anim->set_enabled(false);
    }
}

}  // namespace combat
