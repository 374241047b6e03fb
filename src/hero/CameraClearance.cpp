/*
 * Shortens the camera arm when something stands between the pivot and the arm's designed place.
 * The designed offset is captured once at awake; each late update sweeps along it and rescales it
 * to the current distance, which carries over between frames.
 */
#include "hero/CameraClearance.h"

#include <algorithm>

#include "hero/FreeLookCam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hero {

void CameraClearance::awake() {
    rest_ = transform().local_position();
}

void CameraClearance::late_update() {
    vc::Transform* pivot = transform().parent();
    // An arm with no offset has no direction to sweep and would divide by zero in the last step.
    const float designed = vc::length(rest_);
    if (!pivot || designed < 1e-4f) return;
    const vc::Vec3 origin = pivot->position();
    const vc::Vec3 direction = pivot->transform_point(rest_) - origin;

    const vc::GameObject* target = rig ? rig->Target() : nullptr;
    const vc::Rigidbody* own = target ? target->get_component<vc::Rigidbody>() : nullptr;
    float clear = designed;
    vc::RaycastHit hit;
    if (scene().system<vc::PhysicsWorld>().sphere_cast(origin, clearance_radius, direction, hit, designed, clip_layers,
                                                       vc::QueryTriggers::Ignore, own)) {
        // With a designed length of 5 and a closest distance of 0.3, a hit at 2 gives 2 and a hit
        // at 0.1 gives 0.3.
        clear = std::max(std::min(hit.distance, designed), std::min(closest_distance, designed));
    }
    // In at once, so nothing is ever seen from inside; out gently, so the view does not jump.
    if (distance_ < 0.0f || clear <= distance_) {
        distance_ = clear;
    } else {
        distance_ = std::min(clear, distance_ + return_speed * time().delta_time());
    }
    transform().set_local_position(rest_ * (distance_ / designed));
}

}  // namespace hero
