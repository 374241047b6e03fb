#include "platform/legwalk/LegIk.h"

namespace vc::legwalk {

TwoBoneSolution solve_two_bone(const Vec3& hip, const Vec3& target, float upper, float lower, const Vec3& pole) {
    TwoBoneSolution out;
    Vec3 to_target = target - hip;
    float d = glm::length(to_target);
    const Vec3 dir = d > 1e-6f ? to_target / d : Vec3(0.0f, -1.0f, 0.0f);
    // Keep a sliver inside the full stretch and the full fold, where the angle would be undefined.
    const float max_reach = (upper + lower) * 0.999f;
    const float min_reach = std::abs(upper - lower) * 1.001f + 1e-5f;
    if (d > max_reach || d < min_reach) out.reached = false;
    d = std::clamp(d, min_reach, max_reach);
    out.foot = hip + dir * d;

    Vec3 bend = pole - dir * glm::dot(pole, dir);
    if (glm::length2(bend) < 1e-10f) {
        bend = glm::cross(dir, std::abs(dir.y) < 0.9f ? kUp : kRight);
    }
    bend = glm::normalize(bend);
    // Law of cosines for the angle at the hip.
    const float cos_hip = std::clamp((upper * upper + d * d - lower * lower) / (2.0f * upper * d), -1.0f, 1.0f);
    const float sin_hip = std::sqrt(std::max(0.0f, 1.0f - cos_hip * cos_hip));
    out.knee = hip + dir * (upper * cos_hip) + bend * (upper * sin_hip);
    return out;
}

}  // namespace vc::legwalk
