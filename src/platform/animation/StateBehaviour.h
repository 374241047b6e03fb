#pragma once
// A behaviour attached to a state of an animation controller: the animator calls it when the
// state is entered (the start of a transition into it, or a play), every frame while it plays,
// and when it is left (the end of the transition out of it, or a play of another state). Each
// Animator makes its own behaviour objects from the controller's factories, so a behaviour may
// keep per-character state. Hooks run after the animator's frame step, in the order they
// happened, interleaved with the animation events of that frame.
#include <string_view>

namespace vc {

class Animator;

// What a hook is told about the state it belongs to.
struct AnimatorStateInfo {
    std::string_view name;         // empty when the layer has no state
    float normalized_time = 0.0f;  // total: 2.25 is a quarter into the third loop
    float length = 0.0f;           // seconds
    float speed = 1.0f;
    bool loop = false;
    int state_index = -1;

    bool is_name(std::string_view n) const { return !name.empty() && name == n; }
};

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void on_state_enter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void on_state_update(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void on_state_exit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace vc
