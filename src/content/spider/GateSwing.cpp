/*
 * Turns the hinge by speed times frame time while the watched animator is enabled, stopping
 * exactly at open_angle however long the last frame.
 */
#include "content/spider/GateSwing.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace content::spider {

void GateSwing::update() {
    if (!gate || !gate->enabled() || angle >= open_angle) return;
    angle = std::min(open_angle, angle + speed * time().delta_time());
    transform().set_local_euler_angles({0.0f, angle, 0.0f});
}

}  // namespace content::spider
