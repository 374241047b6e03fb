#pragma once
// The humanoid skeleton of a character: one child scene object per HumanBone ("Hips", "Spine",
// ..., "RightToes"), real Transforms under the character, posed procedurally every frame from the
// states of the object's Animator (see HumanoidPose.h), so aim points, limb hit spheres, the
// ragdoll and the renderer all read real bone places.
//
// Bones are made the first time they are needed (awake, or an earlier get_bone_transform from a
// template builder or a sibling's awake); children that already carry a bone's name anywhere
// below the character are adopted instead, keeping their authored rest offsets.
// Posing stops while the rig is switched off (set_enabled(false)) or while its animator is off,
// which is how a ragdoll takes the bones over; the bones then stay where physics puts them.
// The pose is sampled once per frame into one array of bone rotations (see sample_humanoid_pose)
// and written to the bones; the scene's AnimationSystem poses rigs far from the main camera or
// out of its view on fewer frames (see AnimationSystem.h).
#include <array>
#include <cstdint>

#include "platform/animation/HumanoidPose.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Weak.h"

namespace vc {

class Animator;

class HumanoidRig : public Component {
public:
    float height = 1.8f;  // designer value: the skeleton scales from a 1.8-unit figure

    // The bone's transform (made if needed); null if that bone's object has been destroyed.
    Transform* get_bone_transform(HumanBone bone);
    Vec3 bone_position(HumanBone bone) { return get_bone_transform(bone)->position(); }
    // Makes or adopts every bone now; safe to call again.
    void build_bones();
    // Every bone is made and none has been destroyed.
    bool has_bones() const;
    // Rest offset of a bone from its parent, as used by this rig (scaled, or as adopted).
    Vec3 rest_offset(HumanBone bone) const { return rest_[static_cast<std::size_t>(bone)]; }

    // The pose of the object's animator (idle without one), written to the bones. Called by
    // AnimationSystem; does nothing while the animator is switched off.
    void apply_pose();
    // Writes an explicit pose (tools, tests, cut scenes).
    void apply_pose(const BodyPose& pose);
    void apply_pose(const RigPose& pose);
    // The pose the animator asks for this frame, blending its layers and crossfades.
    static RigPose pose_of(const Animator& animator);
    const RigPose& last_pose() const { return last_pose_; }
    // The next pose should not wait for the rig's turn (see AnimationSystem): it has never been
    // posed, its animator has just come back on or is off, or the animator plays a one-shot or
    // a crossfade.
    bool needs_pose_now();
    // The animator this rig follows: the object's own, found once (again only after components
    // were added or the scene freed some); null without one.
    Animator* animator();

    void awake() override;
    void on_destroy() override;

private:
    // Bone transforms as last checked; checked again only after the scene has freed objects.
    void refresh_bones();

    // What each frame reads first, together; the bone arrays after.
    Animator* animator_ = nullptr;
    std::size_t animator_looked_up_at_ = static_cast<std::size_t>(-1);    // component count then
    std::uint64_t animator_checked_at_ = static_cast<std::uint64_t>(-1);  // the scene's free count then
    std::uint64_t bones_checked_at_ = static_cast<std::uint64_t>(-1);     // the scene's free count then
    bool posed_ = false;
    bool held_ = false;  // the animator was off at the last pose: the next one comes at once
    bool built_ = false;
    bool registered_ = false;
    std::array<Transform*, kHumanBoneCount> bone_transforms_{};
    std::array<Vec3, kHumanBoneCount> rest_{};
    RigPose last_pose_;
    std::array<Weak<GameObject>, kHumanBoneCount> bones_{};  // a bone destroyed by others reads null
};

}  // namespace vc
