/*
 * Collects a controller as plain data, one chained call at a time, and hands out a checked, shared
 * copy at the end. Calls that begin a layer, state or transition append to vectors and move an
 * index; the setters reach their item through that index, so the order of calls decides what a
 * setting lands on. A setter with nothing begun changes no controller data and records a fault,
 * and the chain goes on. Names stay text until build(), which has finalize() check and resolve the
 * copy unless a fault was already recorded.
 */
#include "platform/animation/AnimatorControllerBuilder.h"

namespace vc {

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
    controller_.name = std::move(name);
}

// Keeps the first fault, since later ones are often its consequences: with no layer begun,
// state("Idle").length(1.0f) faults twice and the line kept is `state before any layer`.
void AnimatorControllerBuilder::fault(const std::string& what) {
    if (error_.empty()) error_ = what;
}

// The current layer is the last one added, so an earlier layer cannot be taken up again once the
// next has begun. The pointer goes into a vector and holds only until the next layer() call, so
// callers use it at once and do not store it.
AnimLayer* AnimatorControllerBuilder::current_layer(const char* call) {
    if (controller_.layers.empty()) {
        fault(std::string(call) + " before any layer");
        return nullptr;
    }
    return &controller_.layers.back();
}

// Finds the state by index, as appending to `states` may move its elements and leave a kept
// pointer dangling. A missing layer is reported by current_layer() before `state_` is looked at.
AnimState* AnimatorControllerBuilder::current_state(const char* call) {
    AnimLayer* l = current_layer(call);
    if (!l) return nullptr;
    if (state_ < 0) {
        fault(std::string(call) + " before any state of layer \"" + l->name + "\"");
        return nullptr;
    }
    return &l->states[state_];
}

// Works as current_state() does, with an index of its own. Beginning a state leaves `transition_`
// alone and the reverse, so length() called after transition() still changes the last state begun.
AnimTransition* AnimatorControllerBuilder::current_transition(const char* call) {
    AnimLayer* l = current_layer(call);
    if (!l) return nullptr;
    if (transition_ < 0) {
        fault(std::string(call) + " before any transition of layer \"" + l->name + "\"");
        return nullptr;
    }
    return &l->transitions[transition_];
}

// Parameters need no layer and may be declared at any point of the chain, as nothing is resolved
// until build(). The name is appended without a look at those already there.
AnimatorControllerBuilder& AnimatorControllerBuilder::bool_param(const std::string& name, bool value) {
    AnimParameter p;
    p.name = name;
    p.type = ParamType::Bool;
    p.default_bool = value;
    controller_.parameters.push_back(p);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::float_param(const std::string& name, float value) {
    AnimParameter p;
    p.name = name;
    p.type = ParamType::Float;
    p.default_float = value;
    controller_.parameters.push_back(p);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::int_param(const std::string& name, int value) {
    AnimParameter p;
    p.name = name;
    p.type = ParamType::Int;
    p.default_int = value;
    controller_.parameters.push_back(p);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::trigger_param(const std::string& name) {
    AnimParameter p;
    p.name = name;
    p.type = ParamType::Trigger;
    controller_.parameters.push_back(p);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::layer(const std::string& name, float weight, bool upper_body) {
    AnimLayer l;
    l.name = name;
    l.default_weight = weight;
    l.upper_body = upper_body;
    controller_.layers.push_back(std::move(l));
    // Both indices count within the current layer. Without the reset, an index left from the layer
    // before would be used on this one's empty vectors.
    state_ = -1;
    transition_ = -1;
    return *this;
}

// Stored as a name, so it may be given before the state it names has been begun.
AnimatorControllerBuilder& AnimatorControllerBuilder::default_state(const std::string& state) {
    if (AnimLayer* l = current_layer("default_state")) l->default_state = state;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::state(const std::string& name) {
    if (AnimLayer* l = current_layer("state")) {
        AnimState s;
        s.name = name;
        l->states.push_back(std::move(s));
        // Index of the state just added: after the third push_back size() is 3 and `state_` is 2.
        state_ = static_cast<int>(l->states.size()) - 1;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::length(float seconds) {
    if (AnimState* s = current_state("length")) s->length = seconds;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::loop(bool looping) {
    if (AnimState* s = current_state("loop")) s->loop = looping;
    return *this;
}

// Sets both fields together, so speed(2.0f) after speed(1.0f, "Rate") also drops the parameter.
AnimatorControllerBuilder& AnimatorControllerBuilder::speed(float multiplier, const std::string& parameter) {
    if (AnimState* s = current_state("speed")) {
        s->speed = multiplier;
        s->speed_parameter = parameter;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::pose(PoseKind kind, const std::string& parameter) {
    if (AnimState* s = current_state("pose")) {
        s->pose = kind;
        s->pose_parameter = parameter;
    }
    return *this;
}

// Replaces the whole root motion: arguments left out go back to no yaw and no scaling parameters
// rather than keeping what an earlier call set.
AnimatorControllerBuilder& AnimatorControllerBuilder::root_motion(const Vec3& local_velocity, float yaw_rate_degrees,
                                                                  const std::string& velocity_parameter,
                                                                  const std::string& yaw_parameter) {
    if (AnimState* s = current_state("root_motion")) {
        s->root_motion.velocity = local_velocity;
        s->root_motion.yaw_rate = yaw_rate_degrees;
        s->root_motion.velocity_parameter = velocity_parameter;
        s->root_motion.yaw_parameter = yaw_parameter;
    }
    return *this;
}

// Adds to the state's events, so repeated calls give several. `in_seconds` stays false, which
// marks `time` as a fraction: 0.25 in a clip of 2 seconds stands for 0.5 seconds.
AnimatorControllerBuilder& AnimatorControllerBuilder::event(float normalized_time, const std::string& function,
                                                            OpArg arg) {
    if (AnimState* s = current_state("event")) {
        AnimEvent e;
        e.time = normalized_time;
        e.function = function;
        e.arg = std::move(arg);
        s->events.push_back(std::move(e));
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::event_at_seconds(float seconds, const std::string& function,
                                                                       OpArg arg) {
    if (AnimState* s = current_state("event_at_seconds")) {
        AnimEvent e;
        e.time = seconds;
        // Without this flag a time of 0.3 would be taken as 30 percent of the clip instead of 0.3
        // seconds.
        e.in_seconds = true;
        e.function = function;
        e.arg = std::move(arg);
        s->events.push_back(std::move(e));
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::behaviour(StateBehaviourFactory factory,
                                                                const std::string& name) {
    if (AnimState* s = current_state("behaviour")) {
        // The two vectors run in parallel. A behaviour without a name still gets an empty entry,
        // as skipping it would shift the names of those after it.
        s->behaviours.push_back(std::move(factory));
        s->behaviour_names.push_back(name);
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::transition(const std::string& from, const std::string& to) {
    if (AnimLayer* l = current_layer("transition")) {
        AnimTransition t;
        t.from = from;
        t.to = to;
        l->transitions.push_back(std::move(t));
        transition_ = static_cast<int>(l->transitions.size()) - 1;
        // An empty `from` is how AnimTransition marks any state, so letting it pass would turn a
        // forgotten name into a transition out of any state. The transition is added all the same,
        // so conditions that follow attach to it and not to the one before.
        if (from.empty()) fault("transition to \"" + to + "\" has an empty source (use any_state_transition)");
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::any_state_transition(const std::string& to,
                                                                           bool can_transition_to_self) {
    if (AnimLayer* l = current_layer("any_state_transition")) {
        AnimTransition t;
        // `from` is left empty, which makes this a transition from any state.
        t.to = to;
        t.can_transition_to_self = can_transition_to_self;
        l->transitions.push_back(std::move(t));
        transition_ = static_cast<int>(l->transitions.size()) - 1;
    }
    return *this;
}

// The when_ calls all end here. Conditions add up, so
// when_true("OnGround").when_greater("Forward", 0.5f) needs both to hold. With no transition
// begun, the fault names `condition` and not the when_ call used.
AnimatorControllerBuilder& AnimatorControllerBuilder::condition(const std::string& parameter, ConditionMode mode,
                                                                float threshold) {
    if (AnimTransition* t = current_transition("condition")) {
        AnimCondition c;
        c.parameter = parameter;
        c.mode = mode;
        c.threshold = threshold;
        t->conditions.push_back(std::move(c));
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::when_true(const std::string& p) {
    return condition(p, ConditionMode::If, 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::when_false(const std::string& p) {
    return condition(p, ConditionMode::IfNot, 0.0f);
}
// Stores the same condition as when_true(); only the parameter's type tells a trigger from a bool.
AnimatorControllerBuilder& AnimatorControllerBuilder::when_trigger(const std::string& p) {
    return condition(p, ConditionMode::If, 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::when_greater(const std::string& p, float threshold) {
    return condition(p, ConditionMode::Greater, threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::when_less(const std::string& p, float threshold) {
    return condition(p, ConditionMode::Less, threshold);
}
// The int travels in the float `threshold` that the modes share, so 3 is stored as 3.0f.
AnimatorControllerBuilder& AnimatorControllerBuilder::when_equals(const std::string& p, int value) {
    return condition(p, ConditionMode::Equals, static_cast<float>(value));
}
AnimatorControllerBuilder& AnimatorControllerBuilder::when_not_equal(const std::string& p, int value) {
    return condition(p, ConditionMode::NotEqual, static_cast<float>(value));
}

// Giving a time also switches the exit time on. Without this call `has_exit_time` stays false, and
// the 1.0 that `exit_time` starts with is not a wait for the clip's end.
AnimatorControllerBuilder& AnimatorControllerBuilder::exit_time(float normalized) {
    if (AnimTransition* t = current_transition("exit_time")) {
        t->has_exit_time = true;
        t->exit_time = normalized;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::duration(float seconds) {
    if (AnimTransition* t = current_transition("duration")) t->duration = seconds;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::offset(float normalized) {
    if (AnimTransition* t = current_transition("offset")) t->offset = normalized;
    return *this;
}

// Finalizes a copy, so the builder keeps its unresolved data and can be extended and built again,
// each success giving a separate controller. A recorded fault stays, however, and fails later
// builds too.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build(std::string* error) {
    std::string fault_line = error_;
    auto made = std::make_shared<AnimatorController>(controller_);
    // Skipped when a call has already faulted: the data may then be incomplete, and the recorded
    // fault is closer to the cause.
    if (fault_line.empty()) fault_line = made->finalize();
    if (!fault_line.empty()) {
        // Gives for example `animation controller "hero": length before any state of layer
        // "Base"`.
        if (error) *error = "animation controller \"" + controller_.name + "\": " + fault_line;
        return nullptr;
    }
    // Drops text left by an earlier failure, so a caller who reuses the string finds it empty on
    // success.
    if (error) error->clear();
    return made;
}

}  // namespace vc
