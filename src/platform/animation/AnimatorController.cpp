/*
 * Turns an animator controller written with names into one that can be played by index, and maps
 * pose kinds to text and back. finalize() checks the data in dependency order: parameters first,
 * then each layer's states, then its transitions, since later parts refer to earlier ones by name.
 * It writes the looked-up indices and per-state transition lists into the controller itself, stops
 * at the first fault and returns that fault as text. An empty return means success, and only then
 * is finalized_ true. Editing names, states or transitions afterwards makes the stored indices
 * stale until finalize() runs again.
 */
#include "platform/animation/AnimatorController.h"

#include <array>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace vc {

namespace {

// Both directions of the pose name mapping read this table, so one row serves writing and parsing.
// Raising the size without adding a row would leave a zeroed pair with an empty name, which
// parse_pose_kind would then accept for empty text.
constexpr std::array<std::pair<PoseKind, std::string_view>, 18> kPoseNames{{
    {PoseKind::None, "none"},
    {PoseKind::Idle, "idle"},
    {PoseKind::Locomotion, "locomotion"},
    {PoseKind::Crouch, "crouch"},
    {PoseKind::Jump, "jump"},
    {PoseKind::Fly, "fly"},
    {PoseKind::PunchLeft, "punch_left"},
    {PoseKind::PunchRight, "punch_right"},
    {PoseKind::KickLeft, "kick_left"},
    {PoseKind::KickRight, "kick_right"},
    {PoseKind::HitReaction, "hit_reaction"},
    {PoseKind::LyingOnBack, "lying_on_back"},
    {PoseKind::LyingOnBelly, "lying_on_belly"},
    {PoseKind::GetUpFromBack, "get_up_from_back"},
    {PoseKind::GetUpFromBelly, "get_up_from_belly"},
    {PoseKind::Aim, "aim"},
    {PoseKind::Reload, "reload"},
    {PoseKind::Sit, "sit"},
}};

std::string q(std::string_view s) {
    // Built by appends: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string.
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

const char* type_name(ParamType t) {
    switch (t) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Float:
            return "float";
        case ParamType::Int:
            return "int";
        case ParamType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the four cases above; messages still get printable text.
    return "?";
}

// False for NaN as well as both infinities. The range checks in finalize() need it because every
// ordered comparison with NaN is false, so a test such as `x < 0` alone would let NaN through.
bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run. A kind
// without a row reads as "none" and will not survive a round trip through text.
std::string_view pose_kind_name(PoseKind kind) {
    for (const auto& [k, n] : kPoseNames) {
        if (k == kind) return n;
    }
    return "none";
}

// Matches the exact, case-sensitive text. On failure `out` keeps its former value, so a caller can
// preset a default; "none" counts as a successful parse.
bool parse_pose_kind(std::string_view name, PoseKind& out) {
    for (const auto& [k, n] : kPoseNames) {
        if (n == name) {
            out = k;
            return true;
        }
    }
    return false;
}

// Linear search returning the first match, or -1. finalize() refuses duplicate names within a
// layer, so after it succeeds the match is unique.
int AnimLayer::find_state(std::string_view state_name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state_name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::find_parameter(std::string_view parameter_name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter_name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::find_layer(std::string_view layer_name) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layer_name) return static_cast<int>(i);
    }
    return -1;
}

// Can be run again: the indices and lists are overwritten or cleared, not added to. After a
// failure the part before the fault holds new values and the rest old ones, so the indices must
// not be used while finalized_ is false.
std::string AnimatorController::finalize() {
    finalized_ = false;
    std::unordered_set<std::string> seen;
    for (const AnimParameter& p : parameters) {
        if (p.name.empty()) return "a parameter has no name";
        // Names are unique across all parameter types, so a bool and a float cannot share one.
        if (!seen.insert(p.name).second) return "parameter " + q(p.name) + " is declared twice";
        if (!finite(p.default_float)) return "parameter " + q(p.name) + ": default is not a finite number";
    }
    if (layers.empty()) return "no layers";

    // A float parameter named by a state (speed, pose, root motion): empty means none.
    auto float_param = [&](const std::string& where, const std::string& pname, int& index) -> std::string {
        // Reset before the early returns, so a name that was cleared since the last run does not
        // leave an old index behind.
        index = -1;
        if (pname.empty()) return {};
        index = find_parameter(pname);
        if (index < 0) return where + ": unknown parameter " + q(pname);
        if (parameters[index].type != ParamType::Float)
            return where + ": parameter " + q(pname) + " is a " + type_name(parameters[index].type) +
                   ", expected a float";
        return {};
    };

    // One flag per parameter, shared by all layers, so it is cleared here once and not inside the
    // layer loop.
    tested_by_transitions.assign(parameters.size(), 0);
    std::unordered_set<std::string> layer_names;
    for (AnimLayer& layer : layers) {
        const std::string lw = "layer " + q(layer.name);
        if (layer.name.empty()) return "a layer has no name";
        if (!layer_names.insert(layer.name).second) return lw + " is declared twice";
        if (!finite(layer.default_weight) || layer.default_weight < 0.0f || layer.default_weight > 1.0f)
            return lw + ": weight must be between 0 and 1";
        if (layer.states.empty()) return lw + ": no states";
        // Declared per layer: two layers may each have a state of the same name.
        std::unordered_set<std::string> state_names;
        for (AnimState& s : layer.states) {
            const std::string sw = lw + ": state " + q(s.name);
            if (s.name.empty()) return lw + ": a state has no name";
            if (!state_names.insert(s.name).second) return sw + " is declared twice";
            // Zero must be refused before the events below, which divide by the length.
            if (!finite(s.length) || s.length <= 0.0f) return sw + ": length must be greater than 0";
            // Zero and negative speeds pass; only the length has to be positive.
            if (!finite(s.speed)) return sw + ": speed is not a finite number";
            if (std::string e = float_param(sw + ": speed parameter", s.speed_parameter, s.speed_param_index);
                !e.empty())
                return e;
            if (std::string e = float_param(sw + ": pose parameter", s.pose_parameter, s.pose_param_index); !e.empty())
                return e;
            RootMotion& rm = s.root_motion;
            if (!finite(rm.velocity.x) || !finite(rm.velocity.y) || !finite(rm.velocity.z) || !finite(rm.yaw_rate))
                return sw + ": root motion is not finite";
            if (std::string e = float_param(sw + ": root motion", rm.velocity_parameter, rm.velocity_param_index);
                !e.empty())
                return e;
            if (std::string e = float_param(sw + ": root motion", rm.yaw_parameter, rm.yaw_param_index); !e.empty())
                return e;
            for (AnimEvent& ev : s.events) {
                const std::string ew = sw + ": event " + q(ev.function);
                if (ev.function.empty()) return sw + ": an event has no function";
                if (!finite(ev.time) || ev.time < 0.0f) return ew + ": time must not be negative";
                // Brings both time units to a fraction of the clip: in a state of length 2, an
                // event at 0.5 seconds becomes 0.25, and one at 2.1 seconds becomes 1.05 and is
                // refused.
                const float n = ev.in_seconds ? ev.time / s.length : ev.time;
                if (n > 1.0f + 1e-5f)
                    return ew + ": time is past the end of the clip" +
                           (ev.in_seconds ? " (" + std::to_string(s.length) + " s)" : std::string(" (1)"));
                // The check above tolerates a hair over 1 for rounding in the division; clamping
                // keeps the stored value within 0 to 1.
                ev.normalized = std::min(n, 1.0f);
            }
            // Keeps the two lists parallel, so one index serves both: missing names are added as
            // empty strings and surplus ones dropped.
            if (s.behaviours.size() != s.behaviour_names.size()) s.behaviour_names.resize(s.behaviours.size());
            for (const StateBehaviourFactory& f : s.behaviours) {
                if (!f) return sw + ": a state behaviour has no factory";
            }
        }
        // With no default named, the first state is used; the check for an empty state list makes
        // index 0 valid.
        if (layer.default_state.empty()) {
            layer.default_index = 0;
        } else {
            layer.default_index = layer.find_state(layer.default_state);
            if (layer.default_index < 0) return lw + ": unknown default state " + q(layer.default_state);
        }
        for (AnimTransition& t : layer.transitions) {
            const std::string tw =
                lw + ": transition from " + (t.from.empty() ? std::string("any state") : q(t.from)) + " to " + q(t.to);
            // -1 stands for "any state", and the grouping further down relies on it.
            t.from_index = -1;
            if (!t.from.empty()) {
                t.from_index = layer.find_state(t.from);
                if (t.from_index < 0) return tw + ": unknown state " + q(t.from);
            }
            t.to_index = layer.find_state(t.to);
            // An empty target also ends here, because no state has an empty name.
            if (t.to_index < 0) return tw + ": unknown state " + q(t.to);
            if (!finite(t.duration) || t.duration < 0.0f) return tw + ": duration must not be negative";
            if (!finite(t.offset) || t.offset < 0.0f || t.offset > 1.0f) return tw + ": offset must be between 0 and 1";
            // No upper limit, unlike the offset: an exit time of 2.5 is accepted.
            if (t.has_exit_time && (!finite(t.exit_time) || t.exit_time < 0.0f))
                return tw + ": exit time must not be negative";
            // Without a condition or an exit time it would fire every frame.
            if (t.conditions.empty() && !t.has_exit_time) return tw + ": needs a condition or an exit time";
            // Stricter than the rule before it: an exit time alone is enough for a transition from
            // a named state, but not from any state.
            if (t.from.empty() && t.conditions.empty()) return tw + ": a transition from any state needs a condition";
            for (AnimCondition& c : t.conditions) {
                c.param_index = find_parameter(c.parameter);
                if (c.param_index < 0) return tw + ": unknown parameter " + q(c.parameter);
                const ParamType pt = parameters[c.param_index].type;
                const std::string cw = tw + ": parameter " + q(c.parameter) + " (" + type_name(pt) + ")";
                switch (c.mode) {
                    case ConditionMode::If:
                    case ConditionMode::IfNot:
                        if (pt != ParamType::Bool && pt != ParamType::Trigger)
                            return cw + " cannot be tested true/false";
                        // Triggers pass the type test above, so the inverted test has to be
                        // refused separately.
                        if (pt == ParamType::Trigger && c.mode == ConditionMode::IfNot)
                            return cw + ": a trigger can only be tested as set";
                        break;
                    case ConditionMode::Greater:
                    case ConditionMode::Less:
                        if (pt != ParamType::Float && pt != ParamType::Int)
                            return cw + " cannot be compared to a number";
                        if (!finite(c.threshold)) return cw + ": threshold is not a finite number";
                        break;
                    case ConditionMode::Equals:
                    case ConditionMode::NotEqual:
                        // Floats are left out of equality tests but may be compared with Greater
                        // and Less.
                        if (pt != ParamType::Int) return cw + ": only whole-number parameters can be tested equal";
                        break;
                }
            }
        }
        // Built only once the layer's transitions have all passed, so each from_index here is
        // either -1 or a valid position in `states`.
        layer.any_state_transitions.clear();
        layer.transitions_from.assign(layer.states.size(), {});
        layer.timed_exit.assign(layer.states.size(), 0);
        bool any_state_timed = false;
        for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
            // Stores positions in `transitions`, not pointers, and keeps declaration order within
            // each list. With sources A, any, A, the list for A is {0, 2} and the any-state list
            // is {1}.
            const AnimTransition& t = layer.transitions[i];
            (t.from_index < 0 ? layer.any_state_transitions
                              : layer.transitions_from[static_cast<std::size_t>(t.from_index)])
                .push_back(static_cast<int>(i));
            if (t.has_exit_time) {
                if (t.from_index < 0)
                    any_state_timed = true;
                else
                    layer.timed_exit[static_cast<std::size_t>(t.from_index)] = 1;
            }
            for (const AnimCondition& c : t.conditions)
                tested_by_transitions[static_cast<std::size_t>(c.param_index)] = 1;
        }
        // A timed transition from any state can leave every state, so it marks them all: three
        // states give {1, 1, 1}, whatever was set singly above.
        if (any_state_timed) layer.timed_exit.assign(layer.states.size(), 1);
    }
    // Set last, so that every early return above leaves it false.
    finalized_ = true;
    return {};
}

}  // namespace vc
