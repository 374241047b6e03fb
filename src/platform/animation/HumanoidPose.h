#pragma once
// The procedural pose library behind HumanoidRig: for each PoseKind, the local rotation of every
// bone (Euler degrees, see vc::euler_degrees) and the offset of the hips from their rest place,
// as a function of the state's normalised time and its pose parameter. Simple on purpose: enough
// to make a figure walk, punch, kick, crouch, fly, lie and aim so that bones have real places.
// Sign conventions (Y up, +Z forward): a positive X angle swings a hanging limb backwards and
// tips an upright segment (spine, neck, head) forwards; the hips carry the whole body.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Math.h"

namespace vc {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};
inline constexpr std::size_t kHumanBoneCount = 19;

// The bone's scene-object name ("Hips", "LeftUpperArm", ...).
std::string_view human_bone_name(HumanBone bone);
bool parse_human_bone(std::string_view name, HumanBone& out);
// The bone it hangs from; Hips hangs from the character itself (returns Hips).
HumanBone human_bone_parent(HumanBone bone);
// Spine, chest, neck, head and arms: what an upper-body layer may pose.
bool is_upper_body(HumanBone bone);
// Rest offset from the parent bone for a figure 1.8 units tall (scale for other heights).
Vec3 human_bone_rest_offset(HumanBone bone);

struct BodyPose {
    std::array<Vec3, kHumanBoneCount> angles{};  // local Euler degrees per bone
    Vec3 hips_offset{0.0f};                      // from the hips' rest place, for a 1.8 figure

    Vec3& operator[](HumanBone b) { return angles[static_cast<std::size_t>(b)]; }
    const Vec3& operator[](HumanBone b) const { return angles[static_cast<std::size_t>(b)]; }
};

// `normalized_time` is total (loops counted); looping kinds use its fraction, one-shots clamp it
// to 0..1. `parameter` is the state's pose parameter (stride for locomotion), 1 when unnamed.
// Every kind reads the parameter as its size, up to 2.
BodyPose humanoid_pose(PoseKind kind, float normalized_time, bool loop, float parameter);
// Linear blend of angles and offsets; `mask_upper` limits it to the upper body.
BodyPose blend_poses(const BodyPose& a, const BodyPose& b, float t, bool mask_upper = false);

// A pose as the rig writes it to the bones: each bone's local rotation and the hips' offset.
struct RigPose {
    std::array<Quat, kHumanBoneCount> rotations;
    Vec3 hips_offset{0.0f};

    RigPose() { rotations.fill(kIdentity); }
    explicit RigPose(const BodyPose& euler);  // converts each bone's angles
};

// humanoid_pose read from tables made once per kind on first use: 33 times over a cycle or a
// one-shot, kinds that read the parameter at 0, 0.5, ... 2; neighbouring samples are blended. Cheap enough for every
// character every frame: no trigonometry per bone.
RigPose sample_humanoid_pose(PoseKind kind, float normalized_time, bool loop, float parameter);
// Blends `b` into `a` by `t` (0 keeps `a`); `mask_upper` limits it to the upper body.
void blend_into(RigPose& a, const RigPose& b, float t, bool mask_upper = false);

}  // namespace vc
