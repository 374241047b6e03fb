#pragma once
// The scene's animation service. Each frame, in the animate step (after timed calls and
// routines, before late_update; see docs/ARCHITECTURE.md), it advances every live Animator
// (states, transitions, events, state-behaviour hooks), then poses every HumanoidRig from its
// animator, then hands each animator's root motion to its object (on_animator_move).
// Animators and rigs register themselves when they wake and leave when destroyed; the system
// never owns them. Visits are in registration order.
#include <vector>

#include "platform/core/SceneSystem.h"

namespace vc {

class Animator;
class HumanoidRig;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : SceneSystem(scene) {}

    void animate(float dt) override;
    void shutdown() override;

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(HumanoidRig& rig);
    void remove(HumanoidRig& rig);

    std::size_t animator_count() const;
    // The registered rigs (the renderer draws characters from them).
    const std::vector<HumanoidRig*>& rigs() const { return rigs_; }

private:
    void compact();

    std::vector<Animator*> animators_;  // null where removed during a pass
    std::vector<HumanoidRig*> rigs_;
    bool visiting_ = false;
    bool holes_ = false;
};

}  // namespace vc
