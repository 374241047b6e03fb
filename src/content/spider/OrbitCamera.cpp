/*
 * Places the camera afresh each frame from yaw, distance and height, so yaw is the one value
 * carried between frames.
 */
#include "content/spider/OrbitCamera.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace content::spider {

void OrbitCamera::late_update() {
    vc::GameObject* t = target.get();
    if (!t) return;
    yaw += input().axis("Mouse X") * look_speed;
    const vc::Vec3 forward = vc::angle_axis(yaw, vc::kUp) * vc::kForward;
    const vc::Vec3 focus = t->transform().position() + vc::Vec3(0.0f, 0.1f, 0.0f);
    // With yaw 0 and the target at the origin, the focus is (0, 0.1, 0) and the camera stands at
    // (0, 0.65, -1.1).
    transform().set_position(focus - forward * distance + vc::Vec3(0.0f, height, 0.0f));
    transform().look_at(focus);
}

}  // namespace content::spider
