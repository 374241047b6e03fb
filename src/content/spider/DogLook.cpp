/*
 * Turns the playing animator state into leg, head and tail angles through one running phase, which
 * carries on across state changes.
 */
#include "content/spider/DogLook.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace content::spider {

void DogLook::update() {
    if (!anim) return;
    const bool eating = anim->is_name("Armature|Eating");
    const bool running = anim->is_name("Armature|Run");
    // A state that is neither eating nor running gets the trot values; eating holds the legs still
    // while the phase goes on driving the head and tail.
    const float rate = eating ? 2.0f : (running ? 9.0f : 5.0f);
    const float swing = eating ? 0.0f : (running ? 40.0f : 25.0f);
    phase_ += rate * time().delta_time();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (!legs[i]) continue;
        // Diagonal pairs move together.
        const float s = (i == 0 || i == 3) ? 1.0f : -1.0f;
        legs[i]->transform().set_local_euler_angles({s * swing * std::sin(phase_), 0.0f, 0.0f});
    }
    if (head)
        head->transform().set_local_euler_angles({eating ? 35.0f + 8.0f * std::sin(phase_ * 3.0f) : 0.0f, 0.0f, 0.0f});
    if (tail) tail->transform().set_local_euler_angles({-30.0f, 30.0f * std::sin(phase_ * 2.0f), 0.0f});
}

}  // namespace content::spider
