#pragma once
// Vector and rotation types of the engine layer and the small helpers game code needs.
// Conventions: Y is up, +Z is forward, +X is right; angles given to the helpers are in degrees.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as a third-person rig expects.
Quat euler_degrees(const Vec3& degrees);
inline Quat euler_degrees(float x, float y, float z) {
    return euler_degrees(Vec3{x, y, z});
}
// Euler angles in degrees (each in [0, 360)) of a rotation built by euler_degrees.
Vec3 to_euler_degrees(const Quat& q);
// Rotation of `degrees` about `axis`.
Quat angle_axis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat look_rotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest rotation taking direction `from` to direction `to`.
Quat from_to_rotation(const Vec3& from, const Vec3& to);
// Rotates from `from` towards `to` by at most `max_degrees`.
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
// Angle in degrees between two rotations.
float angle_between(const Quat& a, const Quat& b);
// Unsigned angle in degrees between two directions.
float angle_between(const Vec3& a, const Vec3& b);
// Signed angle in degrees from `from` to `to` around `axis`.
float signed_angle(const Vec3& from, const Vec3& to, const Vec3& axis);
Quat slerp(const Quat& a, const Quat& b, float t);

Vec3 normalized(const Vec3& v);  // zero stays zero
Vec3 clamp_length(const Vec3& v, float max_length);
Vec3 project_on_plane(const Vec3& v, const Vec3& normal);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
float move_towards(float current, float target, float max_delta);
// Eases `current` towards `target` like a critically damped spring; `velocity` is carried between calls.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt);
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt);
// Angle in degrees mapped to (-180, 180].
float wrap_angle(float degrees);
float lerp_angle(float a, float b, float t);
float delta_angle(float current, float target);

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float inverse_lerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}
inline float length(const Vec3& v) {
    return glm::length(v);
}
inline float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
inline float dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}

// Axis-aligned bounds in world space.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    void encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// A half-line: a start point and a unit direction (camera picking, physics casts).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 get_point(float distance) const { return origin + direction * distance; }
};

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

}  // namespace vc
