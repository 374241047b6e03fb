#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <array>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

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
    // With many characters their parts are far apart in memory: the next ones are fetched early.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < na; ++i) {
        if (i + kAhead < na) __builtin_prefetch(animators_[i + kAhead]);
        if (Animator* a = animators_[i]; a && a->is_active_and_enabled()) a->advance(dt);
    }
    const Camera* camera = Camera::main(scene());
    std::array<Vec4, 6> planes{};
    Vec3 eye{0.0f};
    if (camera) {
        planes = camera->frustum_planes();
        eye = camera->transform().position();
    }
    const PoseRates& rates = pose_rates;
    auto every = [&](const HumanoidRig& r) -> std::uint32_t {
        const Vec3 feet = r.transform().position();
        const float h = r.height > 0.0f ? r.height : 1.8f;
        const Bounds body{feet - Vec3{0.5f * h, 0.0f, 0.5f * h}, feet + Vec3{0.5f * h, 1.1f * h, 0.5f * h}};
        const float d = distance(eye, feet);
        if (Camera::planes_intersect(planes, body))
            return d < rates.near_distance ? 1u : d < rates.middle_distance ? 2u : d < rates.far_distance ? 4u : 8u;
        return d < rates.beside_distance ? 2u : static_cast<std::uint32_t>(std::max(1, rates.out_of_view_every));
    };
    ++frame_;
    posed_last_frame_ = 0;
    const std::size_t nr = rigs_.size();
    for (std::size_t i = 0; i < nr; ++i) {
        if (i + kAhead < nr) __builtin_prefetch(rigs_[i + kAhead]);
        HumanoidRig* r = rigs_[i];
        if (!r || !r->is_active_and_enabled()) continue;
        // Staggered by place in the list, so that each frame poses a share of the far rigs.
        const bool due = !camera || r->needs_pose_now() || (frame_ + static_cast<std::uint32_t>(i)) % every(*r) == 0;
        if (!due) continue;
        r->apply_pose();
        ++posed_last_frame_;
    }
    for (std::size_t i = 0; i < na; ++i) {
        if (i + kAhead < na) __builtin_prefetch(animators_[i + kAhead]);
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
