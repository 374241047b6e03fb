/*
 * Implements the rotation, angle and easing helpers on top of glm, taking and returning degrees
 * while working in radians. Near-zero vectors and parallel directions are caught early, since they
 * would otherwise lead to divisions by zero or NaN. The larger helpers build on the smaller ones,
 * as lerp_angle does on delta_angle and wrap_angle. No state is kept here; the velocity of
 * smooth_damp belongs to the caller.
 */
#include "platform/core/Math.h"

#include <glm/gtc/constants.hpp>

namespace vc {

namespace {
constexpr float kEpsilon = 1e-6f;
float deg(float rad) {
    return glm::degrees(rad);
}
float rad(float d) {
    return glm::radians(d);
}
float positive_degrees(float d) {
    float r = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat euler_degrees(const Vec3& d) {
    const Quat qy = glm::angleAxis(rad(d.y), kUp);
    const Quat qx = glm::angleAxis(rad(d.x), kRight);
    const Quat qz = glm::angleAxis(rad(d.z), kForward);
    // Quaternion products apply right to left, so Z acts first and Y last.
    return glm::normalize(qy * qx * qz);
}

Vec3 to_euler_degrees(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // Inverse of R = Ry * Rx * Rz.
    const float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    float x;
    float y;
    float z;
    // Near a pitch of 90 degrees yaw and roll turn about the same axis, so only their combination
    // can be recovered. Roll is set to 0 and yaw takes it all: (90, 30, 10) comes back as (90, 20,
    // 0). This branch also keeps asin away from values rounded past 1.
    if (std::abs(sinx) >= 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinx);
        y = 2.0f * std::atan2(q.y, q.w);
        z = 0.0f;
    } else {
        x = std::asin(sinx);
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {positive_degrees(deg(x)), positive_degrees(deg(y)), positive_degrees(deg(z))};
}

Quat angle_axis(float degrees, const Vec3& axis) {
    return glm::angleAxis(rad(degrees), normalized(axis));
}

Quat look_rotation(const Vec3& forward_in, const Vec3& up_in) {
    Vec3 f = normalized(forward_in);
    if (glm::length2(f) < kEpsilon) return kIdentity;
    Vec3 r = glm::cross(up_in, f);
    // An up parallel to forward gives no right axis, so another reference is used: world up, or
    // world right when forward is itself steep.
    if (glm::length2(r) < kEpsilon) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The columns are where +X, +Y and +Z end up, so their order must be right, up, forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat from_to_rotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    const float d = glm::dot(a, b);
    if (d >= 1.0f - kEpsilon) return kIdentity;
    // Opposite directions have no unique axis, so any perpendicular one serves for the half turn.
    // The second cross product covers a direction along X.
    if (d <= -1.0f + kEpsilon) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length2(axis) < kEpsilon) axis = glm::cross(kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(glm::rotation(a, b));
}

float angle_between(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return deg(2.0f * std::acos(d));
}

float angle_between(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(glm::length2(a) * glm::length2(b));
    if (denom < kEpsilon) return 0.0f;
    return deg(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}

float signed_angle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsigned_angle = angle_between(from, to);
    // Turning from forward to right about up gives a cross product along up, so the result is +90.
    const float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -unsigned_angle : unsigned_angle;
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    const float angle = angle_between(from, to);
    if (angle < kEpsilon) return to;
    // With 90 degrees to go and a limit of 30, the fraction is one third.
    return slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

Vec3 normalized(const Vec3& v) {
    const float l2 = glm::length2(v);
    return l2 < 1e-10f ? Vec3{0.0f} : v / std::sqrt(l2);
}

Vec3 clamp_length(const Vec3& v, float max_length) {
    const float l = glm::length(v);
    return l > max_length && l > 0.0f ? v * (max_length / l) : v;
}

Vec3 project_on_plane(const Vec3& v, const Vec3& normal) {
    const float n2 = glm::length2(normal);
    if (n2 < kEpsilon) return v;
    // Dividing by the squared length lets the normal have any length but zero.
    return v - normal * (glm::dot(v, normal) / n2);
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
    const Vec3 d = target - current;
    const float l = glm::length(d);
    if (l <= max_delta || l < kEpsilon) return target;
    return current + d / l * max_delta;
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + std::copysign(max_delta, target - current);
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.0f) == (out > target)) {  // never overshoot
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt) {
    return {smooth_damp(current.x, target.x, velocity.x, smooth_time, dt),
            smooth_damp(current.y, target.y, velocity.y, smooth_time, dt),
            smooth_damp(current.z, target.z, velocity.z, smooth_time, dt)};
}

float wrap_angle(float d) {
    float r = std::fmod(d + 180.0f, 360.0f);
    // Zero moves up to 360 so that -180 maps to 180, the closed end of the range; 190 gives 10 and
    // then -170.
    if (r <= 0.0f) r += 360.0f;
    return r - 180.0f;
}

float delta_angle(float current, float target) {
    return wrap_angle(target - current);
}

float lerp_angle(float a, float b, float t) {
    // Takes the short way round and does not wrap the result: from 350 to 10 at 0.5 gives 360.
    return a + delta_angle(a, b) * clamp01(t);
}

}  // namespace vc
