/*
 * Gives a character a skeleton of scene objects and writes a pose into it. awake builds or adopts
 * the bones and registers the rig with the AnimationSystem, which then calls apply_pose; that asks
 * pose_of to merge the animator's layers into one RigPose and writes it to the bone transforms.
 * Raw pointers to bones and animator are cached and looked up again when the scene's free count
 * changes, so code that uses them must refresh first.
 */
#include "platform/animation/HumanoidRig.h"

#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vc {

namespace {

// Searches depth first and returns the first match; t itself is not tested. A destroyed object is
// skipped with everything below it.
Transform* find_descendant(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->game_object().destroyed()) continue;
        if (c->game_object().name() == name) return c;
        if (Transform* deeper = find_descendant(*c, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void HumanoidRig::awake() {
    build_bones();
    scene().system<AnimationSystem>().add(*this);
    registered_ = true;
}

// Uses find_system and checks for null, since the system may already be gone when the scene is
// torn down.
void HumanoidRig::on_destroy() {
    if (registered_) {
        if (AnimationSystem* s = scene().find_system<AnimationSystem>()) s->remove(*this);
        registered_ = false;
    }
}

void HumanoidRig::build_bones() {
    if (built_) return;
    GameObject& root = game_object();
    // A height of 0 or less falls back to the 1.8 figure. A height of 0.9 gives scale 0.5, so the
    // hips rest at 0.475.
    const float scale = height > 0.0f ? height / 1.8f : 1.0f;
    // Parents come before children in the bone list, so each bone's parent exists when it is made.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const HumanBone bone = static_cast<HumanBone>(i);
        const std::string name(human_bone_name(bone));
        if (Transform* found = find_descendant(root.transform(), name)) {
            bones_[i].reset(&found->game_object());
            // An adopted bone keeps its own offset, which is not scaled by height.
            rest_[i] = found->local_position();
            continue;
        }
        // The character itself is the parent of the hips, and the fallback if the parent bone is
        // gone.
        GameObject* parent = &root;
        if (bone != HumanBone::Hips) {
            if (GameObject* p = bones_[static_cast<std::size_t>(human_bone_parent(bone))].get()) parent = p;
        }
        GameObject& made = scene().create_object(name, parent);
        made.set_layer(root.layer());
        rest_[i] = human_bone_rest_offset(bone) * scale;
        made.transform().set_local_position(rest_[i]);
        bones_[i].reset(&made);
    }
    built_ = true;
    // Forces the next refresh_bones to fill the pointer cache, whatever the free count is.
    bones_checked_at_ = static_cast<std::uint64_t>(-1);
}

bool HumanoidRig::has_bones() const {
    if (!built_) return false;
    for (const Weak<GameObject>& b : bones_) {
        if (!b || b->destroyed()) return false;
    }
    return true;
}

void HumanoidRig::refresh_bones() {
    const std::uint64_t freed = scene().free_count();
    // While nothing has been freed, the cached pointers still point to live memory, so the loop
    // can be skipped.
    if (bones_checked_at_ == freed) return;
    bones_checked_at_ = freed;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        GameObject* o = bones_[i].get();
        bone_transforms_[i] = o && !o->destroyed() ? &o->transform() : nullptr;
    }
}

Transform* HumanoidRig::get_bone_transform(HumanBone bone) {
    if (!built_) build_bones();
    refresh_bones();
    Transform* t = bone_transforms_[static_cast<std::size_t>(bone)];
    // Destroyed this frame and freed at its end: already reads null.
    return t && !t->game_object().destroyed() ? t : nullptr;
}

Animator* HumanoidRig::animator() {
    const std::size_t count = game_object().components().size();
    const std::uint64_t frees = scene().free_count();
    // A null result is cached too, so a rig without an animator does not search every time.
    if (animator_looked_up_at_ != count || animator_checked_at_ != frees) {
        animator_looked_up_at_ = count;
        animator_checked_at_ = frees;
        animator_ = game_object().get_component<Animator>();
    }
    // Destroyed this frame and freed at its end: already no animator.
    return animator_ && !animator_->lifetime().ended() ? animator_ : nullptr;
}

RigPose HumanoidRig::pose_of(const Animator& animator) {
    auto layer_body = [](const Animator::LayerPose& lp, const RigPose& below) {
        auto one = [&](const Animator::PoseSample& s) {
            // A state with no pose leaves the body as the layers below have it.
            return s.kind == PoseKind::None ? below
                                            : sample_humanoid_pose(s.kind, s.normalized_time, s.loop, s.parameter);
        };
        RigPose p = one(lp.current);
        if (lp.has_next) blend_into(p, one(lp.next), lp.blend);
        return p;
    };
    if (animator.layer_count() == 0) return sample_humanoid_pose(PoseKind::Idle, 0.0f, true, 1.0f);
    // What the base layer shows for a state without a pose, as it has no layer below it.
    const RigPose rest = sample_humanoid_pose(PoseKind::Idle, 0.0f, true, 1.0f);
    RigPose body = layer_body(animator.layer_pose(0), rest);
    for (int l = 1; l < animator.layer_count(); ++l) {
        const Animator::LayerPose lp = animator.layer_pose(l);
        if (lp.weight <= 0.0f) continue;
        // Layers stack from the bottom up: each starts from the body so far, so the order of this
        // loop changes the result.
        blend_into(body, layer_body(lp, body), lp.weight, lp.upper_body);
    }
    return body;
}

bool HumanoidRig::needs_pose_now() {
    if (!posed_ || held_) return true;
    const Animator* a = animator();
    return a && (!a->is_active_and_enabled() || !a->playing_steady_loops());
}

void HumanoidRig::apply_pose() {
    const Animator* a = animator();
    if (a && !a->is_active_and_enabled()) {
        // Remembered so that needs_pose_now asks for a pose at once when the animator returns.
        held_ = true;
        return;  // frozen, or a ragdoll has the bones
    }
    held_ = false;
    apply_pose(a ? pose_of(*a) : sample_humanoid_pose(PoseKind::Idle, 0.0f, true, 1.0f));
}

void HumanoidRig::apply_pose(const BodyPose& pose) {
    apply_pose(RigPose(pose));
}

void HumanoidRig::apply_pose(const RigPose& pose) {
    if (!built_) build_bones();
    refresh_bones();
    last_pose_ = pose;
    posed_ = true;
    const float scale = height > 0.0f ? height / 1.8f : 1.0f;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = bone_transforms_[i];
        if (!t) continue;  // checked since the scene last freed anything; none is destroyed mid-frame
        t->set_local_rotation(pose.rotations[i]);
        // Just the hips get a position; other bones turn in place, which keeps limb lengths fixed.
        // The offset is made for a 1.8 figure and needs scaling, while rest_ already has the rig's
        // size.
        if (i == static_cast<std::size_t>(HumanBone::Hips)) t->set_local_position(rest_[i] + pose.hips_offset * scale);
    }
}

}  // namespace vc
