/*
 * Smooths only the camera's angles; its position is worked out afresh each frame from the new
 * rotation, the pivot and the free distance. xVelocity and yVelocity carry the smoothing from one
 * frame to the next.
 */
#include "vehicles/CarCam.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace vehicles {

namespace {
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float dt) {
    // Restates the target as the equal angle nearest to the current one: from 350 to 10 the
    // difference is 20, so it eases towards 370 instead of swinging back through 180.
    return vc::smooth_damp(current, current + vc::delta_angle(current, target), velocity, smooth_time, dt);
}
}  // namespace

// After the car's own moves of the frame, so the view never lags a frame behind it.
void CarCam::late_update() {
    if (Switch != 0 || !target) return;
    const float dt = time().delta_time();
    const vc::Vec3 now = transform().euler_angles();
    const vc::Vec3 goal = target->euler_angles();
    const float pitch = smooth_damp_angle(now.x, goal.x + Angle, xVelocity, smooth, dt);
    const float yaw = smooth_damp_angle(now.y, goal.y, yVelocity, smooth, dt);
    const vc::Quat rotation = vc::euler_degrees(pitch, yaw, 0.0f);
    transform().set_rotation(rotation);
    const vc::Vec3 direction = rotation * -vc::kForward;
    const vc::Vec3 pivot = target->position() + vc::Vec3{0.0f, height, 0.0f};
    const float d = AdjustLineOfSight(pivot, direction);
    transform().set_position(pivot + direction * d);
}

float CarCam::AdjustLineOfSight(const vc::Vec3& from, const vc::Vec3& direction) {
    // With no layers to test, nothing can block the view, so the ray is skipped.
    if (lineOfSightMask == 0) return distance;
    vc::RaycastHit hit;
    if (scene().system<vc::PhysicsWorld>().raycast(from, direction, hit, distance, lineOfSightMask))
        return hit.distance;
    return distance;
}

}  // namespace vehicles
