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
#include <array>

#include "platform/animation/HumanoidPose.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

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
    // AnimationSystem each frame; does nothing while the animator is switched off.
    void apply_pose();
    // Writes an explicit pose (tools, tests, cut scenes).
    void apply_pose(const BodyPose& pose);
    // The pose the animator asks for this frame, blending its layers and crossfades.
    static BodyPose pose_of(const Animator& animator);
    const BodyPose& last_pose() const { return last_pose_; }

    void awake() override;
    void on_destroy() override;

private:
    std::array<Weak<GameObject>, kHumanBoneCount> bones_{};  // a bone destroyed by others reads null
    std::array<Vec3, kHumanBoneCount> rest_{};
    BodyPose last_pose_;
    bool built_ = false;
    bool registered_ = false;
};

}  // namespace vc
