/*
 * Adds a small turn to the local rotation each frame; speed 720 over 0.02 s gives 14.4 degrees.
 */
#include "spider/Spinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace spider {

void Spinner::update() {
    if (speed == 0.0f) return;
    const vc::Quat turn = glm::angleAxis(glm::radians(speed * time().delta_time()), glm::normalize(axis));
    transform().set_local_rotation(transform().local_rotation() * turn);
}

}  // namespace spider
