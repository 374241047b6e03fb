#pragma once
// An animation controller as data: parameters with defaults, layers with weights, and per layer
// the states (clip length, looping, speed, root-motion velocity, timed events, the pose the
// humanoid rig shows) and the transitions between them. Authored in C++ with
// AnimatorControllerBuilder or in JSON with AnimatorControllerFile; both end in finalize(),
// which checks the whole controller and resolves names into indices. A finalized controller is
// shared, read-only, by every Animator that plays it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Operation.h"

namespace vc {

class StateBehaviour;

enum class ParamType { Bool, Float, Int, Trigger };

struct AnimParameter {
    std::string name;
    ParamType type = ParamType::Float;
    bool default_bool = false;
    float default_float = 0.0f;
    int default_int = 0;
};

// What the procedural humanoid rig shows while a state plays. None on an upper layer leaves the
// body to the layers below; on the base layer it reads as Idle.
enum class PoseKind {
    None,
    Idle,
    Locomotion,  // walk/run cycle; its pose parameter (e.g. "Forward") sets the stride
    Crouch,
    Jump,
    Fly,
    PunchLeft,
    PunchRight,
    KickLeft,
    KickRight,
    HitReaction,
    LyingOnBack,
    LyingOnBelly,
    GetUpFromBack,
    GetUpFromBelly,
    Aim,
    Reload,
    Sit,
};
std::string_view pose_kind_name(PoseKind kind);
bool parse_pose_kind(std::string_view name, PoseKind& out);

// A call of a named operation on the animator's object when the clip passes `time`.
struct AnimEvent {
    float time = 0.0f;        // as authored
    bool in_seconds = false;  // `time` in seconds of clip rather than normalised
    std::string function;
    OpArg arg;
    float normalized = 0.0f;  // resolved by finalize: 0..1 of the clip
};

// Root motion of a state: a constant velocity in the character's own frame (units per second)
// and a yaw rate (degrees per second), each optionally scaled by a float parameter, so a
// locomotion state moves as fast as its "Forward" says.
struct RootMotion {
    Vec3 velocity{0.0f};
    float yaw_rate = 0.0f;
    std::string velocity_parameter;
    std::string yaw_parameter;
    int velocity_param_index = -1;  // resolved
    int yaw_param_index = -1;       // resolved
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds of clip at speed 1
    bool loop = true;
    float speed = 1.0f;
    std::string speed_parameter;  // optional float multiplying `speed`
    RootMotion root_motion;
    std::vector<AnimEvent> events;
    PoseKind pose = PoseKind::None;
    std::string pose_parameter;  // optional float the rig reads (stride, aim amount)
    // Each animator playing this controller makes its own behaviour objects from these.
    std::vector<StateBehaviourFactory> behaviours;
    std::vector<std::string> behaviour_names;  // for messages and tools
    int speed_param_index = -1;                // resolved
    int pose_param_index = -1;                 // resolved
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    int param_index = -1;  // resolved
};

// From a state (or from any state when `from` is empty) to `to`, when every condition holds
// and, with an exit time, once the source has played at least `exit_time` (normalised, may
// exceed 1 to wait several loops). `duration` is the crossfade in seconds; `offset` the
// normalised time the destination starts at. Triggers used by a transition are consumed by it.
struct AnimTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1.0f;
    float duration = 0.1f;
    float offset = 0.0f;
    bool can_transition_to_self = false;  // any-state transitions only
    int from_index = -1;                  // resolved; -1 for any state
    int to_index = -1;                    // resolved
};

struct AnimLayer {
    std::string name;
    float default_weight = 1.0f;
    // Upper layers blend only the spine, neck, head and arms of the rig (guns, upper body).
    bool upper_body = false;
    std::string default_state;  // empty: the first state
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int default_index = 0;  // resolved
    // Resolved: indices into `transitions`, in authored order, of those from any state and of
    // those from each state, so a frame looks only at the ones that may apply.
    std::vector<int> any_state_transitions;
    std::vector<std::vector<int>> transitions_from;
    // Resolved, per state: a transition that may apply has an exit time, so whether it fires
    // changes with time alone and is looked at every frame.
    std::vector<char> timed_exit;

    int find_state(std::string_view state_name) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;

    // Checks the whole controller and resolves every name. Returns the first fault as one line
    // (e.g. `layer "Base": transition from "Grounded": unknown state "Jmup"`), empty when sound.
    std::string finalize();
    bool finalized() const { return finalized_; }

    int find_parameter(std::string_view parameter_name) const;
    // Resolved, per parameter: some transition tests it.
    std::vector<char> tested_by_transitions;
    int find_layer(std::string_view layer_name) const;

private:
    bool finalized_ = false;
};

}  // namespace vc
