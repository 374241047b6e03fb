/*
 * Works out the pose of a humanoid figure from a pose kind, a time and a size parameter, and
 * blends such poses. humanoid_pose cleans its inputs and hands them to one small function per
 * kind, many of which start from idle(0) and overwrite a few joints in Euler degrees. The
 * per-frame path is sample_humanoid_pose: its first call makes table_of bake humanoid_pose into
 * grids of quaternion poses, and later calls only mix up to four neighbouring samples. The static
 * tables are the only state kept between calls. The bone order of HumanBone is shared by the
 * names, the pose arrays and the loops.
 */
#include "platform/animation/HumanoidPose.h"

#include <cmath>
#include <vector>

namespace vc {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// Indexed by the numeric value of HumanBone, so the order here must match the enum;
// parse_human_bone turns a matching index straight back into a bone.
constexpr std::array<std::string_view, kHumanBoneCount> kNames{
    "Hips",     "Spine",         "Chest",         "Neck",      "Head",         "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "LeftToes", "RightUpperLeg", "RightLowerLeg", "RightFoot", "RightToes",
};

using B = HumanBone;

float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// 0 → 1 → 0 over a one-shot: the swing of a blow.
float swing(float u) {
    // Peaks at 1 when u is 0.5 and is back near 0 at both ends, so a pose scaled by it leaves its
    // base stance and returns to it.
    return std::sin(kPi * clamp01(u));
}

// Also the base stance of many other kinds: idle(0) has no breath in it and leaves just the
// slightly spread arms, the bent elbows and a 0.005 drop of the hips.
BodyPose idle(float phase) {
    BodyPose p;
    const float breath = std::sin(kTau * phase);
    p[B::Chest].x = 1.5f * breath;
    p[B::Head].x = -0.8f * breath;
    p[B::LeftUpperArm].z = -6.0f;
    p[B::RightUpperArm].z = 6.0f;
    p[B::LeftLowerArm].x = -10.0f;
    p[B::RightLowerArm].x = -10.0f;
    // The factor runs from 0 to 2, so the hips sink by at most 0.01 and do not rise above their
    // rest place.
    p.hips_offset.y = -0.005f * (1.0f + breath);
    return p;
}

// One phase cycle is two steps, one per leg. The sign of amount is dropped, so a negative value
// walks the same cycle as a positive one.
BodyPose locomotion(float phase, float amount) {
    BodyPose p = idle(0.0f);
    const float a = std::clamp(std::fabs(amount), 0.0f, 2.0f);
    // Swing amplitude in degrees, growing more slowly above size 1: 0.5 gives 16, 1 gives 32 and 2
    // gives 32 + 14 = 46.
    const float stride = std::min(a, 1.0f) * 32.0f + std::max(a - 1.0f, 0.0f) * 14.0f;
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    // Legs swing in opposition; each knee bends while its leg travels forward.
    p[B::LeftUpperLeg].x = -stride * s;
    p[B::RightUpperLeg].x = stride * s;
    // The left thigh angle is -stride * s, which falls, meaning forwards, while c is positive; the
    // knee bends just in that half. At size 1 it reaches 1.3 * 32 = 41.6 degrees.
    p[B::LeftLowerLeg].x = stride * 1.3f * std::max(0.0f, c);
    p[B::RightLowerLeg].x = stride * 1.3f * std::max(0.0f, -c);
    // Turns the foot back by 30% of the thigh's angle. It reads the thigh, so it must come after
    // the thigh is set.
    p[B::LeftFoot].x = -0.3f * p[B::LeftUpperLeg].x;
    p[B::RightFoot].x = -0.3f * p[B::RightUpperLeg].x;
    // Arms counter-swing the legs; running bends the elbows.
    p[B::LeftUpperArm].x = 0.8f * stride * s;
    p[B::RightUpperArm].x = -0.8f * stride * s;
    // The elbow stays at 10 degrees up to size 1, then bends to 50 degrees at size 2.
    p[B::LeftLowerArm].x = -10.0f - 40.0f * std::max(a - 1.0f, 0.0f);
    p[B::RightLowerArm].x = p[B::LeftLowerArm].x;
    p[B::Spine].x = 4.0f * a;
    p[B::Chest].y = 0.15f * stride * s;  // shoulders twist against the hips
    p[B::Hips].y = -0.1f * stride * s;
    // The absolute cosine repeats twice per cycle, so the hips dip once per step. This replaces
    // the offset set by idle.
    p.hips_offset.y = -0.03f * std::min(a, 1.5f) * std::fabs(c);
    return p;
}

// Thigh, knee and foot add up to -80 + 110 - 30 = 0, which keeps the soles level; change one of
// them and the others must follow.
BodyPose crouch() {
    BodyPose p = idle(0.0f);
    p.hips_offset.y = -0.35f;
    p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = -80.0f;
    p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 110.0f;
    p[B::LeftFoot].x = p[B::RightFoot].x = -30.0f;
    p[B::Spine].x = 25.0f;
    p[B::Head].x = -15.0f;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -25.0f;
    return p;
}

// The tuck of a one-shot runs 0.5, 1, 0.5, so the left thigh goes from -27.5 to -55 degrees and
// back. When looping, u has no effect and the thigh stays at -44.
BodyPose jump(float u, bool loop) {
    BodyPose p = idle(0.0f);
    // A one-shot jump tucks and opens again; a looping airborne state holds a steady tuck.
    const float tuck = loop ? 0.8f : 0.5f + 0.5f * swing(u);
    p[B::LeftUpperLeg].x = -55.0f * tuck;
    p[B::RightUpperLeg].x = -25.0f * tuck;
    p[B::LeftLowerLeg].x = 80.0f * tuck;
    p[B::RightLowerLeg].x = 50.0f * tuck;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -50.0f;
    p[B::LeftUpperArm].z = -35.0f;
    p[B::RightUpperArm].z = 35.0f;
    p[B::Spine].x = 8.0f;
    return p;
}

BodyPose fly(float amount) {
    BodyPose p;
    // Halving maps the parameter range 0 to 2 onto 0 to 1: size 1 gives a = 0.5 and a hips tilt of
    // 47.5 degrees, size 2 gives the full 75.
    const float a = clamp01(std::fabs(amount) * 0.5f);
    p[B::Hips].x = 20.0f + 55.0f * a;  // tips the whole body forward towards level flight
    // The head bends back as the body tips forward, which keeps the face turned ahead.
    p[B::Head].x = -(15.0f + 45.0f * a);
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = 15.0f;
    p[B::LeftUpperArm].z = -10.0f;
    p[B::RightUpperArm].z = 10.0f;
    p[B::LeftUpperLeg].x = 8.0f;
    p[B::RightUpperLeg].x = 14.0f;
    p[B::LeftLowerLeg].x = 10.0f;
    p[B::RightLowerLeg].x = 20.0f;
    p[B::LeftFoot].x = p[B::RightFoot].x = 40.0f;
    return p;
}

// Shared stance of punch and kick, with both forearms raised. The limbs that do not strike keep it
// for the whole blow.
BodyPose guard() {
    BodyPose p = idle(0.0f);
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -40.0f;
    p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -100.0f;
    return p;
}

BodyPose punch(float u, bool left) {
    BodyPose p = guard();
    const float e = swing(u);
    const B upper = left ? B::LeftUpperArm : B::RightUpperArm;
    const B lower = left ? B::LeftLowerArm : B::RightLowerArm;
    // At full reach the upper arm is at -90 and the elbow at 0, so the arm is straight and level
    // in front; at e = 0 both angles are those of guard.
    p[upper].x = -40.0f - 50.0f * e;
    p[upper].z = left ? 10.0f * e : -10.0f * e;  // in towards the centre line
    p[lower].x = -100.0f * (1.0f - e);
    p[B::Chest].y = (left ? 25.0f : -25.0f) * e;  // the punching shoulder comes forward
    p[B::Spine].x = 6.0f * e;
    return p;
}

BodyPose kick(float u, bool left) {
    BodyPose p = guard();
    const float e = swing(u);
    const B upper = left ? B::LeftUpperLeg : B::RightUpperLeg;
    const B lower = left ? B::LeftLowerLeg : B::RightLowerLeg;
    const B foot = left ? B::LeftFoot : B::RightFoot;
    p[upper].x = -90.0f * e;
    // The second swing runs at double speed and is spent by u = 0.5, so the knee bends just on the
    // way up. At u = 0.25, e is 0.707 and the knee 70 * 0.293 = 20.5 degrees, while the thigh is
    // at -63.6. From the peak on, the leg comes down straight.
    p[lower].x = 70.0f * (1.0f - e) * swing(std::min(1.0f, u * 2.0f));  // chamber, then snap straight
    p[foot].x = -20.0f * e;
    p[B::Spine].x = -12.0f * e;  // lean back to balance
    p[B::Hips].y = (left ? -15.0f : 15.0f) * e;
    return p;
}

// Everything scales with the same swing, so the figure jerks back, arms flung out to 36 degrees,
// and ends in the idle stance it began from.
BodyPose hit_reaction(float u) {
    BodyPose p = idle(0.0f);
    const float e = swing(u);
    p[B::Spine].x = -12.0f * e;
    p[B::Chest].x = -15.0f * e;
    p[B::Head].x = -20.0f * e;
    p[B::LeftUpperArm].z = -6.0f - 30.0f * e;
    p[B::RightUpperArm].z = 6.0f + 30.0f * e;
    // Forward is +Z, so the whole body is knocked back a little and returns.
    p.hips_offset.z = -0.08f * e;
    return p;
}

// Starts from a zero pose, not from idle, so the elbows and knees are straight.
BodyPose lying(bool on_back) {
    BodyPose p;
    // Lying on the back the hips' forward points up; on the belly it points down.
    p[B::Hips].x = on_back ? -90.0f : 90.0f;
    // The hips rest at 0.95, so this leaves them 0.12 above the figure's origin.
    p.hips_offset.y = -0.83f;
    p[B::LeftUpperArm].z = -35.0f;
    p[B::RightUpperArm].z = 35.0f;
    p[B::LeftUpperLeg].z = -8.0f;
    p[B::RightUpperLeg].z = 8.0f;
    p[B::LeftFoot].x = p[B::RightFoot].x = on_back ? 0.0f : 60.0f;
    return p;
}

// Passes through a crouch in two stages, since a direct blend from lying to standing would swing
// the body up stiff.
BodyPose get_up(float u, bool from_back) {
    const BodyPose down = lying(from_back);
    BodyPose low = crouch();
    if (!from_back) low[B::LeftUpperArm].x = low[B::RightUpperArm].x = -60.0f;  // pushing up from the ground
    const BodyPose up = idle(0.0f);
    // The stages meet at u = 0.6, where both give exactly the crouch, so there is no jump. At u =
    // 0.3 the first is half done: from the back, the hips are at -45 degrees and 0.59 below rest.
    if (u < 0.6f) return blend_poses(down, low, smoothstep(0.0f, 0.6f, u));
    return blend_poses(low, up, smoothstep(0.6f, 1.0f, u));
}

// A fixed pose. The right arm points level and straight ahead, and its z is reset to 0 to remove
// the outward spread that idle gives it.
BodyPose aim() {
    BodyPose p = idle(0.0f);
    p[B::RightUpperArm].x = -90.0f;
    p[B::RightUpperArm].z = 0.0f;
    p[B::RightLowerArm].x = 0.0f;
    p[B::LeftUpperArm].x = -80.0f;
    p[B::LeftUpperArm].z = 25.0f;  // the supporting hand comes across
    p[B::LeftLowerArm].x = -35.0f;
    p[B::Chest].y = -10.0f;
    return p;
}

BodyPose reload(float u) {
    BodyPose p = idle(0.0f);
    const float e = swing(u);
    p[B::RightUpperArm].x = p[B::LeftUpperArm].x = -45.0f;
    p[B::RightLowerArm].x = -70.0f;
    // The left forearm is the one moving part: it bends from 70 to 100 degrees and back over the
    // one-shot.
    p[B::LeftLowerArm].x = -70.0f - 30.0f * e;
    p[B::Head].x = 15.0f;
    return p;
}

// Thighs at -90 and knees at 90 cancel out, so the shins hang straight down.
BodyPose sit() {
    BodyPose p = idle(0.0f);
    p.hips_offset.y = -0.45f;
    p[B::LeftUpperLeg].x = p[B::RightUpperLeg].x = -90.0f;
    p[B::LeftLowerLeg].x = p[B::RightLowerLeg].x = 90.0f;
    p[B::LeftUpperArm].x = p[B::RightUpperArm].x = -35.0f;
    p[B::LeftLowerArm].x = p[B::RightLowerArm].x = -45.0f;
    return p;
}

}  // namespace

// The value is used as an index without a check, so it must be a real bone.
std::string_view human_bone_name(HumanBone bone) {
    return kNames[static_cast<std::size_t>(bone)];
}

// Needs an exact match, including case. On failure out keeps its old value, so callers must look
// at the result first.
bool parse_human_bone(std::string_view name, HumanBone& out) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        if (kNames[i] == name) {
            out = static_cast<HumanBone>(i);
            return true;
        }
    }
    return false;
}

// Each parent has a lower enum value than its child. HumanoidRig::build_bones creates bones in
// enum order and relies on that.
HumanBone human_bone_parent(HumanBone bone) {
    switch (bone) {
        case B::Hips:
            return B::Hips;
        case B::Spine:
            return B::Hips;
        case B::Chest:
            return B::Spine;
        case B::Neck:
            return B::Chest;
        case B::Head:
            return B::Neck;
        case B::LeftUpperArm:
            return B::Chest;
        case B::LeftLowerArm:
            return B::LeftUpperArm;
        case B::LeftHand:
            return B::LeftLowerArm;
        case B::RightUpperArm:
            return B::Chest;
        case B::RightLowerArm:
            return B::RightUpperArm;
        case B::RightHand:
            return B::RightLowerArm;
        case B::LeftUpperLeg:
            return B::Hips;
        case B::LeftLowerLeg:
            return B::LeftUpperLeg;
        case B::LeftFoot:
            return B::LeftLowerLeg;
        case B::LeftToes:
            return B::LeftFoot;
        case B::RightUpperLeg:
            return B::Hips;
        case B::RightLowerLeg:
            return B::RightUpperLeg;
        case B::RightFoot:
            return B::RightLowerLeg;
        case B::RightToes:
            return B::RightFoot;
    }
    return B::Hips;
}

// Hips count as lower body because turning them carries the legs too; an upper-body layer must
// leave them alone.
bool is_upper_body(HumanBone bone) {
    switch (bone) {
        case B::Spine:
        case B::Chest:
        case B::Neck:
        case B::Head:
        case B::LeftUpperArm:
        case B::LeftLowerArm:
        case B::LeftHand:
        case B::RightUpperArm:
        case B::RightLowerArm:
        case B::RightHand:
            return true;
        default:
            return false;
    }
}

// Offsets add up along the parent chain. The head joint is at 0.95 + 0.10 + 0.20 + 0.20 + 0.10 =
// 1.55 and the feet at 0.95 - 0.05 - 0.42 - 0.40 = 0.08. Left is negative X.
Vec3 human_bone_rest_offset(HumanBone bone) {
    switch (bone) {
        case B::Hips:
            return {0.0f, 0.95f, 0.0f};
        case B::Spine:
            return {0.0f, 0.10f, 0.0f};
        case B::Chest:
            return {0.0f, 0.20f, 0.0f};
        case B::Neck:
            return {0.0f, 0.20f, 0.0f};
        case B::Head:
            return {0.0f, 0.10f, 0.0f};
        case B::LeftUpperArm:
            return {-0.18f, 0.17f, 0.0f};
        case B::RightUpperArm:
            return {0.18f, 0.17f, 0.0f};
        case B::LeftLowerArm:
        case B::RightLowerArm:
            return {0.0f, -0.28f, 0.0f};
        case B::LeftHand:
        case B::RightHand:
            return {0.0f, -0.26f, 0.0f};
        case B::LeftUpperLeg:
            return {-0.10f, -0.05f, 0.0f};
        case B::RightUpperLeg:
            return {0.10f, -0.05f, 0.0f};
        case B::LeftLowerLeg:
        case B::RightLowerLeg:
            return {0.0f, -0.42f, 0.0f};
        case B::LeftFoot:
        case B::RightFoot:
            return {0.0f, -0.40f, 0.0f};
        case B::LeftToes:
        case B::RightToes:
            return {0.0f, -0.05f, 0.13f};
    }
    return Vec3{0.0f};
}

BodyPose humanoid_pose(PoseKind kind, float t, bool loop, float parameter) {
    // A NaN or infinity would otherwise spread through floor and sin into every angle.
    if (!std::isfinite(t)) t = 0.0f;
    if (!std::isfinite(parameter)) parameter = 0.0f;
    // Subtracting the floor also handles negative times: 2.25 gives 0.25 and -0.25 gives 0.75.
    const float phase = t - std::floor(t);
    // A one-shot past its end stays at u = 1, its final pose, while a loop starts over.
    const float u = loop ? phase : clamp01(t);
    switch (kind) {
        case PoseKind::None:
        case PoseKind::Idle:
            return idle(phase);
        case PoseKind::Locomotion:
            return locomotion(phase, parameter);
        case PoseKind::Crouch:
            return crouch();
        case PoseKind::Jump:
            return jump(u, loop);
        case PoseKind::Fly:
            return fly(parameter);
        case PoseKind::PunchLeft:
            return punch(u, true);
        case PoseKind::PunchRight:
            return punch(u, false);
        case PoseKind::KickLeft:
            return kick(u, true);
        case PoseKind::KickRight:
            return kick(u, false);
        case PoseKind::HitReaction:
            return hit_reaction(u);
        case PoseKind::LyingOnBack:
            return lying(true);
        case PoseKind::LyingOnBelly:
            return lying(false);
        case PoseKind::GetUpFromBack:
            return get_up(u, true);
        case PoseKind::GetUpFromBelly:
            return get_up(u, false);
        case PoseKind::Aim:
            return aim();
        case PoseKind::Reload:
            return reload(u);
        case PoseKind::Sit:
            return sit();
    }
    // Reached when kind holds a value that no case names.
    return idle(phase);
}

// Mixes Euler angles component by component, without looking for a shorter way round: from -90 to
// 90 it passes through 0. Bones outside the mask keep the angles of a.
BodyPose blend_poses(const BodyPose& a, const BodyPose& b, float t, bool mask_upper) {
    t = clamp01(t);
    BodyPose out = a;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        if (mask_upper && !is_upper_body(static_cast<HumanBone>(i))) continue;
        out.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * t;
    }
    // The hips' offset moves the whole body, so it follows the same rule as the masked-out hips
    // bone.
    if (!mask_upper) out.hips_offset = a.hips_offset + (b.hips_offset - a.hips_offset) * t;
    return out;
}

RigPose::RigPose(const BodyPose& euler) : hips_offset(euler.hips_offset) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) rotations[i] = euler_degrees(euler.angles[i]);
}

namespace {

// Times 0, 1/32, ... 1; for a loop the last is the end of the cycle just before it wraps, so a
// cycle that jumps at its wrap (a get-up played looping) is not blended across the jump.
constexpr int kTimeSteps = 32;
constexpr int kParameterSamples = 5;  // sizes 0, 0.5, 1, 1.5, 2
// The samples must span 0 to 2, as parameter_between caps there. Locomotion changes slope at sizes
// 1 and 1.5, and both fall on a sample, so blending between neighbours does not cut those corners.
constexpr float kParameterStep = 0.5f;

// Compares components, so q and -q count as different although they are the same rotation. That
// can at worst keep samples that could have been dropped.
bool same_pose(const RigPose& a, const RigPose& b) {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const Quat d = a.rotations[i] - b.rotations[i];
        if (std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) + std::fabs(d.w) > 1e-6f) return false;
    }
    return glm::all(glm::lessThanEqual(glm::abs(a.hips_offset - b.hips_offset), Vec3{1e-6f}));
}

// The samples of one kind, played looping or once: [parameter][time]. Kinds that do not change
// with time or with the parameter keep one sample along that axis.
struct PoseTable {
    int times = 1;
    int parameters = 1;
    std::vector<RigPose> samples;

    // Rows are parameters and columns are times: with 33 times, parameter 2 and time 5 is entry 2
    // * 33 + 5 = 71. On an axis reduced to one sample, the index must be 0.
    const RigPose& at(int parameter, int time) const {
        return samples[static_cast<std::size_t>(parameter * times + time)];
    }
};

// Evaluates the full grid of 5 * 33 = 165 poses, then keeps just the axes along which something
// changes.
PoseTable bake(PoseKind kind, bool loop) {
    const int times = kTimeSteps + 1;
    std::vector<RigPose> all;
    all.reserve(static_cast<std::size_t>(times * kParameterSamples));
    for (int p = 0; p < kParameterSamples; ++p) {
        for (int t = 0; t < times; ++t) {
            float time = static_cast<float>(t) / static_cast<float>(kTimeSteps);
            // humanoid_pose takes the fraction of a looping time, so exactly 1 would give the
            // first pose again.
            if (loop && t == kTimeSteps) time = 1.0f - 1e-5f;
            all.emplace_back(humanoid_pose(kind, time, loop, static_cast<float>(p) * kParameterStep));
        }
    }
    auto sample = [&](int p, int t) -> const RigPose& { return all[static_cast<std::size_t>(p * times + t)]; };
    bool varies_in_time = false, varies_with_parameter = false;
    for (int p = 0; p < kParameterSamples; ++p) {
        for (int t = 0; t < times; ++t) {
            // Each pose is compared with the first of its row for time, and below with the size 0
            // pose of the same time for the parameter. Crouch ends with one sample, fly with five,
            // a one-shot jump with 33 and locomotion with all 165.
            varies_in_time = varies_in_time || !same_pose(sample(p, t), sample(p, 0));
            varies_with_parameter = varies_with_parameter || !same_pose(sample(p, t), sample(0, t));
        }
    }
    PoseTable table;
    table.times = varies_in_time ? times : 1;
    table.parameters = varies_with_parameter ? kParameterSamples : 1;
    for (int p = 0; p < table.parameters; ++p)
        for (int t = 0; t < table.times; ++t) table.samples.push_back(sample(p, t));
    return table;
}

// Relies on Sit being the last PoseKind. A kind added after it would get no table and be shown as
// Idle by table_of.
constexpr std::size_t kKindCount = static_cast<std::size_t>(PoseKind::Sit) + 1;

// The first call bakes all kinds, both once and looping, at 330 humanoid_pose calls per kind; C++
// runs this initialiser once even if threads race to it. The returned reference stays valid
// because the tables do not change afterwards.
const PoseTable& table_of(PoseKind kind, bool loop) {
    static const std::vector<PoseTable> tables = [] {
        std::vector<PoseTable> out;
        for (std::size_t k = 0; k < kKindCount; ++k) {
            out.push_back(bake(static_cast<PoseKind>(k), false));
            out.push_back(bake(static_cast<PoseKind>(k), true));
        }
        return out;
    }();
    std::size_t k = static_cast<std::size_t>(kind);
    if (k >= kKindCount) k = static_cast<std::size_t>(PoseKind::Idle);
    // Tables lie in pairs per kind, one-shot first and looping second, in the order the two
    // push_back calls made them.
    return tables[k * 2 + (loop ? 1 : 0)];
}

// Where a value falls between two neighbouring samples: the lower one and the share of the upper.
struct Between {
    // The defaults stand for an axis with a single sample: both neighbours are sample 0 and the
    // upper one has no share.
    int lower = 0;
    int upper = 0;
    float share = 0.0f;
};

Between time_between(const PoseTable& table, float t, bool loop) {
    if (table.times == 1) return {};
    const float f = (loop ? t - std::floor(t) : clamp01(t)) * static_cast<float>(kTimeSteps);
    // The cap keeps lower + 1 inside the table. A one-shot at t = 1 gives f = 32, so lower is 31,
    // upper 32 and the share 1. A looping t of 2.26 gives f = 8.32: samples 8 and 9, share 0.32.
    const int lower = std::min(static_cast<int>(f), kTimeSteps - 1);
    return {lower, lower + 1, clamp01(f - static_cast<float>(lower))};
}

Between parameter_between(const PoseTable& table, float parameter) {
    if (table.parameters == 1) return {};
    // Drops the sign and caps at 2, as the pose functions do. A parameter of 1.3 gives f = 2.6:
    // samples 2 and 3, share 0.6.
    const float f = std::min(std::fabs(parameter), kParameterStep * (kParameterSamples - 1)) / kParameterStep;
    const int lower = std::min(static_cast<int>(f), kParameterSamples - 2);
    return {lower, lower + 1, f - static_cast<float>(lower)};
}

// Adds `q` weighted into `sum`, on the same side of the sphere as `reference` (q and -q are
// the same rotation; mixing opposite signs would cancel out).
void accumulate(Quat& sum, const Quat& reference, const Quat& q, float weight) {
    // The sum is not of unit length afterwards; callers normalise it once all parts are in.
    const float w = glm::dot(reference, q) < 0.0f ? -weight : weight;
    sum.x += q.x * w;
    sum.y += q.y * w;
    sum.z += q.z * w;
    sum.w += q.w * w;
}

}  // namespace

// Table-based counterpart of humanoid_pose, with the same handling of bad input. Forcing loop for
// the standing and walking kinds matters because a total time of 3.25 would otherwise clamp to 1
// and freeze the cycle instead of reading phase 0.25.
RigPose sample_humanoid_pose(PoseKind kind, float t, bool loop, float parameter) {
    if (!std::isfinite(t)) t = 0.0f;
    if (!std::isfinite(parameter)) parameter = 0.0f;
    // Standing and walking follow the cycle's phase even in a state played once.
    if (kind == PoseKind::None || kind == PoseKind::Idle || kind == PoseKind::Locomotion) loop = true;
    const PoseTable& table = table_of(kind, loop);
    const Between tb = time_between(table, t, loop);
    const Between pb = parameter_between(table, parameter);
    const RigPose* corner[4] = {&table.at(pb.lower, tb.lower), &table.at(pb.lower, tb.upper),
                                &table.at(pb.upper, tb.lower), &table.at(pb.upper, tb.upper)};
    // The weights sum to 1. With a parameter share of 0.6 and a time share of 0.32 they are 0.272,
    // 0.128, 0.408 and 0.192.
    const float weight[4] = {(1.0f - pb.share) * (1.0f - tb.share), (1.0f - pb.share) * tb.share,
                             pb.share * (1.0f - tb.share), pb.share * tb.share};
    RigPose out;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        // All four corners are sign-matched to this one, so they add up on one side.
        const Quat& reference = corner[0]->rotations[i];
        Quat sum{0.0f, 0.0f, 0.0f, 0.0f};
        for (int c = 0; c < 4; ++c)
            if (weight[c] > 0.0f) accumulate(sum, reference, corner[c]->rotations[i], weight[c]);
        // A weighted sum of different unit quaternions is shorter than 1, so it must be scaled
        // back to be a rotation.
        out.rotations[i] = glm::normalize(sum);
    }
    out.hips_offset = Vec3{0.0f};
    for (int c = 0; c < 4; ++c) out.hips_offset += corner[c]->hips_offset * weight[c];
    return out;
}

void blend_into(RigPose& a, const RigPose& b, float t, bool mask_upper) {
    t = clamp01(t);
    // Leaves a exactly as it was, without the rounding of another normalise.
    if (t <= 0.0f) return;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        if (mask_upper && !is_upper_body(static_cast<HumanBone>(i))) continue;
        Quat sum{0.0f, 0.0f, 0.0f, 0.0f};
        // The old rotation of a is both the reference and the first part, so it must be read in
        // full before the line below the sums overwrites it. Sign matching makes the blend take
        // the shorter way to b.
        accumulate(sum, a.rotations[i], a.rotations[i], 1.0f - t);
        accumulate(sum, a.rotations[i], b.rotations[i], t);
        a.rotations[i] = glm::normalize(sum);
    }
    if (!mask_upper) a.hips_offset += (b.hips_offset - a.hips_offset) * t;
}

}  // namespace vc
