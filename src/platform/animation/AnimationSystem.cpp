#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"

namespace vc {

void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = nullptr;  // erased after the pass, so a pass in progress keeps its indices
    holes_ = true;
    if (!visiting_) compact();
}

void AnimationSystem::add(HumanoidRig& rig) {
    if (std::find(rigs_.begin(), rigs_.end(), &rig) == rigs_.end()) rigs_.push_back(&rig);
}

void AnimationSystem::remove(HumanoidRig& rig) {
    auto it = std::find(rigs_.begin(), rigs_.end(), &rig);
    if (it == rigs_.end()) return;
    *it = nullptr;
    holes_ = true;
    if (!visiting_) compact();
}

std::size_t AnimationSystem::animator_count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::compact() {
    if (!holes_) return;
    std::erase(animators_, nullptr);
    std::erase(rigs_, nullptr);
    holes_ = false;
}

void AnimationSystem::animate(float dt) {
    visiting_ = true;
    // Index loops over the sizes at the start: an event may create characters (they start
    // animating next frame) or destroy them (destruction is deferred to the end of the frame).
    const std::size_t na = animators_.size();
    for (std::size_t i = 0; i < na; ++i) {
        if (Animator* a = animators_[i]; a && a->is_active_and_enabled()) a->advance(dt);
    }
    const std::size_t nr = rigs_.size();
    for (std::size_t i = 0; i < nr; ++i) {
        if (HumanoidRig* r = rigs_[i]; r && r->is_active_and_enabled()) r->apply_pose();
    }
    for (std::size_t i = 0; i < na; ++i) {
        if (Animator* a = animators_[i]; a && a->is_active_and_enabled()) a->deliver_root_motion();
    }
    visiting_ = false;
    compact();
}

void AnimationSystem::shutdown() {
    animators_.clear();
    rigs_.clear();
    holes_ = false;
}

}  // namespace vc
