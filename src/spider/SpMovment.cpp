/*
 * Turns input events into one capsule move per frame. The two handlers store a wanted velocity and
 * a signed turn angle; update scales the velocity by the animation fraction, subtracts gravity and
 * passes the step to move_capsule. That sweeps sideways, probes downwards and sets grounded_,
 * which decides whether later input is accepted and whether the next update walks and turns.
 */
#include "spider/SpMovment.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace spider {

namespace {
// Gap kept from walls, also added to the length of both casts so that a surface just past the step
// is still found.
constexpr float kSkin = 0.01f;
}

void SpMovment::awake() {
    capsule_.reset(game_object().get_component<vc::CapsuleCollider>());
    animator_.reset(game_object().get_component<vc::Animator>());
    movementVector = vc::Vec3(0.0f);
}

float SpMovment::smove() const {
    return animator_ ? animator_->get_float("Smove") : smove_;
}

void SpMovment::set_smove(float v) {
    smove_ = v;
    if (animator_) animator_->set_float("Smove", v);
}

void SpMovment::HandleMovement(const vc::Vec2& in) {
    // In the air the stored vector is kept, so gravity builds up in its y from frame to frame. On
    // the ground each input event replaces the whole vector, which clears that fall.
    if (!grounded_) return;
    if (in.y > 0.0f) {
        movementVector = transform().forward() * movementSpeed;
    } else {
        movementVector = vc::Vec3(0.0f);
        set_smove(0.0f);
    }
}

void SpMovment::HandleMovementDirection(const vc::Vec3& direction) {
    const vc::Vec3 f = transform().forward();
    desiredRotationAngle = vc::angle_between(f, direction);
    // The sign comes from the cross product's y: facing +z, a direction of +x gives y = 1 and +90
    // degrees, while -x gives y = -1 and -90.
    if (vc::cross(f, direction).y < 0.0f) desiredRotationAngle = -desiredRotationAngle;
}

float SpMovment::SetCorrectAnimation() {
    const float dt = time().delta_time();
    float s = smove();
    if (std::abs(desiredRotationAngle) > 10.0f) {
        // Only a fraction below 0.2 is changed while turning: 0.15 with a 0.05 s frame would reach
        // 0.25 and is clamped to 0.2. A higher one stays as it is.
        if (s < 0.2f) s = std::clamp(s + 2.0f * dt, 0.0f, 0.2f);
    } else if (s < 1.0f) {
        s += 2.0f * dt;  // may pass 1 for one frame
    } else {
        s = 1.0f;
    }
    set_smove(s);
    return s;
}

void SpMovment::RotateAgent() {
    if (std::abs(desiredRotationAngle) > 10.0f) {
        // The step is a share of the stored angle: 90 degrees at rotationSpeed 1 over 0.02 s turns
        // 1.8 degrees. The angle itself is not reduced here; HandleMovementDirection recomputes
        // it.
        transform().rotate(vc::Vec3(0.0f, desiredRotationAngle * rotationSpeed * time().delta_time(), 0.0f),
                           vc::Space::World);
    }
}

void SpMovment::update() {
    if (grounded_ && glm::length2(movementVector) > 0.0f) {
        const float a = SetCorrectAnimation();
        RotateAgent();
        movementVector *= a;
    }
    movementVector.y -= gravity;  // per frame, as the rig always did
    move_capsule(movementVector * time().delta_time());
}

void SpMovment::move_capsule(const vc::Vec3& delta) {
    vc::CapsuleCollider* cap = capsule_.get();
    const float radius = cap ? cap->radius() : 0.1f;
    const float half = cap ? std::max(cap->height() * 0.5f, radius) : 0.1f;
    const vc::Vec3 centre_offset = cap ? cap->center() : vc::Vec3(0.0f, half, 0.0f);
    auto& world = scene().system<vc::PhysicsWorld>();
    vc::Vec3 pos = transform().position();

    // Across: a sweep of a slightly smaller sphere at the capsule's middle stops at walls.
    vc::Vec3 across(delta.x, 0.0f, delta.z);
    const float across_len = vc::length(across);
    if (across_len > 1e-6f) {
        vc::RaycastHit hit;
        const vc::Vec3 dir = across / across_len;
        if (world.sphere_cast(pos + centre_offset, radius * 0.9f, dir, hit, across_len + kSkin, ground_mask)) {
            // Without the lower bound, a wall nearer than the margin would give a negative
            // distance and push the body backwards.
            pos += dir * std::max(0.0f, hit.distance - kSkin);
        } else {
            pos += across;
        }
    }
    // Down: stand on what is under the capsule's middle within the fall.
    grounded_ = false;
    vc::RaycastHit ground;
    const vc::Vec3 centre = pos + centre_offset;
    // The ray starts at the capsule's centre, so it must span the half height, this frame's fall
    // and the margin: 0.5 + 0.4 + 0.01 = 0.91.
    const float reach = half + std::max(0.0f, -delta.y) + kSkin;
    if (delta.y <= 0.0f && world.raycast(centre, vc::Vec3(0.0f, -1.0f, 0.0f), ground, reach, ground_mask)) {
        // Puts the capsule's bottom, pos.y + centre_offset.y - half, on the hit point. Ground at 2
        // with half 0.5 and offset 0.5 gives pos.y = 2.
        pos.y = ground.point.y + half - centre_offset.y;
        grounded_ = true;
    } else {
        pos.y += delta.y;
    }
    transform().set_position(pos);
}

}  // namespace spider
