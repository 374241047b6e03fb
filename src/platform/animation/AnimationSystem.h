#pragma once
// The scene's animation service. Each frame, in the animate step (after timed calls and
// routines, before late_update; see docs/ARCHITECTURE.md), it advances every live Animator
// (states, transitions, events, state-behaviour hooks), then poses every HumanoidRig from its
// animator, then hands each animator's root motion to its object (on_animator_move).
// Animators and rigs register themselves when they wake and leave when destroyed; the system
// never owns them. Visits are in registration order.
//
// Every animator advances every frame (its events and transitions are game logic). Rigs far
// from the main camera or out of its view are posed on fewer frames (PoseRates), staggered so the
// work spreads evenly; their bones keep the last pose in between. A rig is posed on the frame
// anyway when it has never been posed, when its animator has just come back on (a get-up after a
// ragdoll) and while any of its animator's layers plays a one-shot or a crossfade, where timing
// shows. The choice reads only the camera's and the rigs' places and a frame count, so a
// fixed-clock headless run repeats exactly. Without a main camera every rig is posed every frame.
#include <cstdint>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace vc {

class Animator;
class HumanoidRig;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : SceneSystem(scene) {}

    // How often rigs are posed, by their distance to the main camera (to the rig's feet).
    struct PoseRates {
        float near_distance = 15.0f;    // in view and nearer: every frame
        float middle_distance = 35.0f;  // in view and nearer: every 2nd frame
        float far_distance = 70.0f;     // in view and nearer: every 4th frame; beyond, every 8th
        float beside_distance = 4.0f;   // out of view and nearer: every 2nd frame
        int out_of_view_every = 8;      // out of view beyond that: every 8th frame
    };
    PoseRates pose_rates;
    // Rigs posed in the last animate step (a measure of the saving).
    std::size_t rigs_posed_last_frame() const { return posed_last_frame_; }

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
    std::uint32_t frame_ = 0;
    std::size_t posed_last_frame_ = 0;
    bool visiting_ = false;
    bool holes_ = false;
};

}  // namespace vc
