#pragma once
// Fluent C++ authoring of an animation controller, for content code. Calls apply to the last
// layer, state or transition begun, so a controller reads top to bottom:
//
//   auto c = AnimatorControllerBuilder("hero")
//       .float_param("Forward").bool_param("OnGround", true).trigger_param("hit")
//       .layer("Base")
//         .state("Grounded").length(1.0f).pose(PoseKind::Locomotion, "Forward")
//             .root_motion({0, 0, 1.4f}, 0.0f, "Forward").event(0.25f, "walksound")
//         .state("Airborne").length(0.8f).no_loop().pose(PoseKind::Jump)
//         .transition("Grounded", "Airborne").when_false("OnGround").duration(0.1f)
//         .transition("Airborne", "Grounded").when_true("OnGround")
//         .any_state_transition("Hit").when_trigger("hit").duration(0.05f)
//       .build(&error);
//
// build() checks the controller (AnimatorController::finalize) and returns null with the fault in
// `error` when it is unsound. Calls that need a layer/state/transition and have none are
// recorded as a fault and reported by build().
#include <memory>
#include <string>
#include <type_traits>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviour.h"

namespace vc {

class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);

    // Parameters, with their defaults.
    AnimatorControllerBuilder& bool_param(const std::string& name, bool value = false);
    AnimatorControllerBuilder& float_param(const std::string& name, float value = 0.0f);
    AnimatorControllerBuilder& int_param(const std::string& name, int value = 0);
    AnimatorControllerBuilder& trigger_param(const std::string& name);

    // Begins a layer; the layer's first state is its default unless default_state says otherwise.
    AnimatorControllerBuilder& layer(const std::string& name, float weight = 1.0f, bool upper_body = false);
    AnimatorControllerBuilder& default_state(const std::string& state);

    // Begins a state on the current layer, then its settings.
    AnimatorControllerBuilder& state(const std::string& name);
    AnimatorControllerBuilder& length(float seconds);
    AnimatorControllerBuilder& loop(bool looping = true);
    AnimatorControllerBuilder& no_loop() { return loop(false); }
    AnimatorControllerBuilder& speed(float multiplier, const std::string& parameter = {});
    AnimatorControllerBuilder& pose(PoseKind kind, const std::string& parameter = {});
    AnimatorControllerBuilder& root_motion(const Vec3& local_velocity, float yaw_rate_degrees = 0.0f,
                                           const std::string& velocity_parameter = {},
                                           const std::string& yaw_parameter = {});
    AnimatorControllerBuilder& event(float normalized_time, const std::string& function, OpArg arg = {});
    AnimatorControllerBuilder& event_at_seconds(float seconds, const std::string& function, OpArg arg = {});
    AnimatorControllerBuilder& behaviour(StateBehaviourFactory factory, const std::string& name = {});
    template <class T>
    AnimatorControllerBuilder& behaviour(const std::string& name = {}) {
        static_assert(std::is_base_of_v<StateBehaviour, T>);
        return behaviour([] { return std::make_unique<T>(); }, name);
    }

    // Begins a transition on the current layer, then its conditions and timing.
    AnimatorControllerBuilder& transition(const std::string& from, const std::string& to);
    AnimatorControllerBuilder& any_state_transition(const std::string& to, bool can_transition_to_self = false);
    AnimatorControllerBuilder& when_true(const std::string& parameter);
    AnimatorControllerBuilder& when_false(const std::string& parameter);
    AnimatorControllerBuilder& when_trigger(const std::string& parameter);
    AnimatorControllerBuilder& when_greater(const std::string& parameter, float threshold);
    AnimatorControllerBuilder& when_less(const std::string& parameter, float threshold);
    AnimatorControllerBuilder& when_equals(const std::string& parameter, int value);
    AnimatorControllerBuilder& when_not_equal(const std::string& parameter, int value);
    AnimatorControllerBuilder& exit_time(float normalized);
    AnimatorControllerBuilder& duration(float seconds);
    AnimatorControllerBuilder& offset(float normalized);

    // The checked controller, or null with the fault (naming the controller) in `error`.
    std::shared_ptr<const AnimatorController> build(std::string* error = nullptr);

private:
    AnimLayer* current_layer(const char* call);
    AnimState* current_state(const char* call);
    AnimTransition* current_transition(const char* call);
    AnimatorControllerBuilder& condition(const std::string& parameter, ConditionMode mode, float threshold);
    void fault(const std::string& what);

    AnimatorController controller_;
    int state_ = -1;       // index in the current layer, -1 when none begun
    int transition_ = -1;  // index in the current layer
    std::string error_;
};

}  // namespace vc
