/*
 * Turns one downward ray per frame into a wheel's contact state and pose. Start-up records the
 * visual's rest position and derives the suspension travel that limits each update. Steering and
 * spin are read from the car, and contact is written back to it only when it changes.
 */
#include "city/wheel_script.h"

#include <algorithm>

#include "city/main_car_ai_script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace city {

main_car_ai_script* wheel_script::car() const {
    return body_and_wheel_meshes ? body_and_wheel_meshes->get_component<main_car_ai_script>() : nullptr;
}

void wheel_script::start() {
    if (wheelObj) WheelstartPos = wheelObj->transform().local_position();
    if (auto* sphere = game_object().get_component<vc::SphereCollider>()) radius = sphere->radius();
    touchGround = false;
    suspensionRange = radius / 3.0f * wheelHangDistance;
}

void wheel_script::update() {
    const float dt = time().delta_time();
    vc::RaycastHit hit;
    const vc::Vec3 origin = transform().position();
    // On a miss this value stays, and the clamp below limits it to the suspension travel, so the
    // wheel hangs down.
    float d = 10.0f;
    bool touch = false;
    // Ground farther than 10 below the wheel reads as no ground at all, so the ray need go no further.
    if (scene().system<vc::PhysicsWorld>().raycast(origin, -transform().up(), hit, 10.0f + radius, ground_mask)) {
        // Gap under the tyre: with radius 0.5 and hang distance 1 the travel is about 0.167, so a
        // hit at 0.6 leaves 0.1 and touches.
        d = hit.distance - radius;
        touch = d <= suspensionRange;
    }
    if (touch != touchGround) setTouchGround(touch);
    const float compression = std::clamp(d, 0.0f, suspensionRange);
    goalPos = WheelstartPos - vc::Vec3{0.0f, compression, 0.0f};
    main_car_ai_script* c = car();
    if (wheelObj) {
        vc::Transform& w = wheelObj->transform();
        const vc::Vec3 now = w.local_position();
        // Rises faster than it drops: at dt 0.02 it closes 28% of the gap going up, 20% going
        // down.
        const float k = goalPos.y > now.y ? dt * 14.0f : dt * 10.0f;
        w.set_local_position(glm::mix(now, goalPos, std::clamp(k, 0.0f, 1.0f)));
        if (turnObj && c) {
            const vc::Quat q = w.local_rotation();
            turnObj->transform().set_local_rotation(vc::euler_degrees(q.x, c->inputX * 33.0f, q.z));
        }
        if (c) w.rotate(vc::Vec3{c->zVel * dt * 100.0f, 0.0f, 0.0f});
    }
}

void wheel_script::setTouchGround(bool touch) {
    touchGround = touch;
    if (main_car_ai_script* c = car()) c->touchLB = c->touchLF = c->touchRB = c->touchRF = touch;
}

}  // namespace city
