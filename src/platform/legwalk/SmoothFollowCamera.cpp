/*
 * Places the camera each frame from the target's pose. The late update first applies look input,
 * which changes the stored pitch and yaws the target itself, then picks an unobstructed view,
 * eases towards it, pulls in once more and finally turns to face the target. That order lets the
 * new yaw and pitch count in the same frame. The target's up axis is used throughout, so the view
 * tilts with the surface being walked on.
 */
#include "platform/legwalk/SmoothFollowCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"

namespace vc {

// With no live target the four getters fall back to the camera's own pose, while the two setters
// do nothing.
Vec3 SmoothFollowCamera::target_forward() const {
    GameObject* t = camera_target.get();
    return t ? t->transform().forward() : transform().forward();
}
Vec3 SmoothFollowCamera::target_right() const {
    GameObject* t = camera_target.get();
    return t ? t->transform().right() : transform().right();
}
Vec3 SmoothFollowCamera::target_position() const {
    GameObject* t = camera_target.get();
    return t ? t->transform().position() : transform().position();
}
Quat SmoothFollowCamera::target_rotation() const {
    GameObject* t = camera_target.get();
    return t ? t->transform().rotation() : transform().rotation();
}
void SmoothFollowCamera::set_target_position(const Vec3& p) {
    if (GameObject* t = camera_target.get()) t->transform().set_position(p);
}
void SmoothFollowCamera::set_target_rotation(const Quat& q) {
    if (GameObject* t = camera_target.get()) t->transform().set_rotation(q);
}

Vec3 SmoothFollowCamera::desired_position() const {
    GameObject* t = camera_target.get();
    if (!t) return transform().position();
    const Transform& tt = t->transform();
    const Vec3 from = tt.position();
    auto* world = scene().find_system<PhysicsWorld>();
    // Behind at the set pitch; when a surface is in the way (the floor behind a spider low on a
    // wall), look from higher up instead of pressing into the spider: the first steeper view
    // that is clear, or else the one with the most room.
    Vec3 best = from;
    // Starts below any real room, so the first view is taken even when it is badly blocked.
    float best_room = -1.0f;
    for (const float extra : {0.0f, 20.0f, 40.0f, 60.0f}) {
        // Capped at max_pitch, unless pitch is already set above it: 25 degrees with a cap of 70
        // tries 25, 45, 65 and 70.
        const float p = glm::radians(std::min(pitch + extra, std::max(max_pitch, pitch)));
        const Vec3 back = -tt.forward() * std::cos(p) + tt.up() * std::sin(p);
        float room = distance;
        RaycastHit hit;
        if (world &&
            world->sphere_cast(from, collision_margin * 0.5f, back, hit, distance + collision_margin, obstacle_mask)) {
            room = std::max(0.05f, hit.distance - collision_margin);
        }
        if (room > best_room) {
            best_room = room;
            best = from + back * room;
        }
        // With a distance of 0.9, 0.72 of room is enough; a hit at 0.5 leaves 0.44, so a steeper
        // view is tried.
        if (room >= distance * 0.8f) break;
    }
    return best;
}

void SmoothFollowCamera::snap() {
    GameObject* t = camera_target.get();
    if (!t) return;
    const Vec3 p = desired_position();
    transform().set_position(p);
    const Vec3 look = t->transform().position() - p;
    if (glm::length2(look) > 1e-8f) transform().set_rotation(look_rotation(look, t->transform().up()));
}

void SmoothFollowCamera::late_update() {
    GameObject* t = camera_target.get();
    if (!t) return;
    const float dt = time().delta_time();
    if (read_look_input) {
        const float yaw = input().axis(look_axis_x) * look_speed;
        pitch = std::clamp(pitch - input().axis(look_axis_y) * look_speed, min_pitch, max_pitch);
        if (yaw != 0.0f) {
            Transform& tt = t->transform();
            // Multiplying on the left turns about the target's up in world space, so yaw stays in
            // the surface's plane on a wall.
            tt.set_rotation(glm::angleAxis(glm::radians(yaw), tt.up()) * tt.rotation());
        }
    }
    const Vec3 want = desired_position();
    // The exponential makes the easing independent of frame rate: a rate of 7 at 60 frames a
    // second covers about 11% of the gap each frame.
    const float kp = 1.0f - std::exp(-position_smoothing * dt);
    const float kr = 1.0f - std::exp(-rotation_smoothing * dt);
    Vec3 p = glm::mix(transform().position(), want, kp);
    // Never let the easing carry the camera behind a surface: pull in along the line to the target.
    const Vec3 from = t->transform().position();
    const Vec3 to = p - from;
    const float len = glm::length(to);
    RaycastHit hit;
    if (len > 1e-5f) {
        if (auto* world = scene().find_system<PhysicsWorld>()) {
            // The ray runs past the camera by the margin, so a surface just behind it also pulls
            // it in.
            if (world->raycast(from, to / len, hit, len + collision_margin, obstacle_mask)) {
                p = from + (to / len) * std::max(0.05f, hit.distance - collision_margin);
            }
        }
    }
    transform().set_position(p);
    const Vec3 look = from - p;
    if (glm::length2(look) > 1e-8f) {
        const Quat goal = look_rotation(look, t->transform().up());
        transform().set_rotation(glm::slerp(transform().rotation(), goal, kr));
    }
}

}  // namespace vc
