#pragma once
// The animation controller of one scene object: plays an AnimatorController, holds its parameter
// values and, per layer, the current state, its normalised time and any crossfade in progress.
// The scene's AnimationSystem advances every live animator once per frame (the animate step of
// docs/ARCHITECTURE.md): states advance, transitions are taken, animation events whose time was
// crossed are delivered with GameObject::send on this object, state behaviours get their hooks,
// and the frame's root motion is handed to the object's components via on_animator_move().
//
// Rules worth knowing:
// - A switched-off animator (set_enabled(false)) keeps its state, does not advance and fires
//   nothing (a pause). One whose object is switched off while it runs (a pooled character) fires
//   nothing either and, when its object comes back, starts afresh: parameters at their defaults,
//   every layer in its default state and weight, unless keep_state_on_disable is set. (An animator
//   already switched off when its object goes off keeps its state.) A frame of zero game time
//   fires nothing.
// - Events fire once per crossing of their time: once per loop for looping states, also when a
//   frame wraps the loop, and from both states of a crossfade. Layers of weight 0 fire none.
// - A crossfade runs to its end before the layer looks for another transition (play() and
//   cross_fade() cut it short); a state reached by a crossfade looks from the next frame on.
// - play() switches a layer at once; the new state reads as current immediately and its events
//   from `normalized_time` on fire as it advances.
// - Root motion comes from the base layer. If a component on the object overrides
//   on_animator_move it owns root motion; otherwise, with apply_root_motion on, the animator
//   moves and turns the transform itself.
// - Unknown parameter or state names are ignored (getters read 0 / false); has_parameter tells.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidPose.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {

class HumanoidRig;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Designer values.
    float speed = 1.0f;  // playback speed of every layer
    bool apply_root_motion = true;
    bool keep_state_on_disable = false;  // keep state and parameters across the object's switch-off

    // Replaces the controller and resets every parameter, layer and state to its default.
    // An unchecked controller is checked (finalized) on a copy; an unsound one is not played and
    // controller_fault() says why.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const std::string& controller_fault() const { return controller_fault_; }
    const AnimatorController* controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& shared_controller() const { return controller_; }
    // Parameters back to their defaults, every layer to its default state at time 0.
    void reset();

    // Parameters.
    bool has_parameter(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_float(std::string_view name, float value);
    // Eases the parameter towards `value`: after about `damp_time` seconds it is most of the way
    // there; damp_time 0 sets it at once.
    void set_float(std::string_view name, float value, float damp_time, float dt);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);

    bool has_state(std::string_view state, int layer = -1) const;
    // Switches a layer to `state` at once (layer -1: the first layer that has it).
    bool play(std::string_view state, int layer = -1, float normalized_time = 0.0f);
    // Crossfades a layer from its current state to `state` over `duration` seconds.
    bool cross_fade(std::string_view state, float duration, int layer = -1, float normalized_offset = 0.0f);

    // State of a layer.
    AnimatorStateInfo current_state_info(int layer = 0) const;
    AnimatorStateInfo next_state_info(int layer = 0) const;  // empty name unless in transition
    std::string_view current_state_name(int layer = 0) const { return current_state_info(layer).name; }
    bool is_name(std::string_view state, int layer = 0) const { return current_state_info(layer).is_name(state); }
    float normalized_time(int layer = 0) const { return current_state_info(layer).normalized_time; }
    bool in_transition(int layer = 0) const;
    float transition_progress(int layer = 0) const;  // 0..1 of the crossfade, 0 when none

    int layer_count() const { return static_cast<int>(layers_.size()); }
    int layer_index(std::string_view name) const;
    float layer_weight(int layer) const;
    void set_layer_weight(int layer, float weight);  // the base layer always weighs 1

    // The bone of the HumanoidRig on this object, null without one (made on first use).
    Transform* get_bone_transform(HumanBone bone) const;

    // Root motion of the last frame, in world space.
    Vec3 delta_position() const { return delta_position_; }
    Quat delta_rotation() const { return delta_rotation_; }
    Vec3 velocity() const { return velocity_; }
    float angular_velocity() const { return angular_velocity_; }  // degrees per second about up

    // What the rig reads to pose the body: per layer, the current and next states' poses.
    struct PoseSample {
        PoseKind kind = PoseKind::None;
        float normalized_time = 0.0f;  // total, as in AnimatorStateInfo
        bool loop = true;
        float parameter = 1.0f;  // the state's pose parameter, 1 when it names none
    };
    struct LayerPose {
        PoseSample current;
        PoseSample next;
        bool has_next = false;
        float blend = 0.0f;  // weight of `next`
        float weight = 1.0f;
        bool upper_body = false;
    };
    LayerPose layer_pose(int layer) const;
    // Every layer that shows (the base, and others of weight above 0) plays a looping state with
    // no crossfade: a pose that may lag a few frames without it showing.
    bool playing_steady_loops() const;

    // One frame of `dt` seconds: states, transitions, events and hooks. Called by AnimationSystem.
    void advance(float dt);
    // Hands this frame's root motion to the object's components (or applies it). Called by
    // AnimationSystem after every animator has advanced and every rig is posed.
    void deliver_root_motion();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    struct ParamValue {
        bool b = false;
        float f = 0.0f;
        int i = 0;
        float damp_velocity = 0.0f;
    };
    struct LayerRun {
        int state = -1;
        float time = 0.0f;
        int next = -1;
        float next_time = 0.0f;
        float fade_elapsed = 0.0f;
        float fade_duration = 0.0f;
        float weight = 1.0f;
        // Look for a transition on the next frame: the state or a tested parameter changed since
        // the last look found none (states with an exit time to wait for look every frame).
        bool look = true;
    };
    enum class CallKind { Event, Enter, Update, Exit };
    struct PendingCall {
        CallKind kind;
        int layer;
        int state;
        float normalized_time;
        const AnimEvent* event;
    };

    ParamValue* param(std::string_view name, ParamType type);
    // A parameter's value changed: layers look for transitions again if a transition tests it.
    void param_changed(const ParamValue* p);
    const ParamValue* param(std::string_view name, ParamType type) const;
    int resolve_layer(std::string_view state, int layer) const;
    const AnimState* state_of(int layer, int state) const;
    AnimatorStateInfo info(int layer, int state, float time) const;
    float state_rate(const AnimState& s) const;  // normalised time per second
    float param_float(int index, float fallback) const;
    bool condition_holds(const AnimCondition& c) const;
    const AnimTransition* find_transition(int layer) const;
    void start_transition(int layer, int to, float duration, float offset);
    void collect_events(int layer, int state, float from, float to);
    void queue(CallKind kind, int layer, int state, float time, const AnimEvent* event = nullptr);
    void flush();
    void compute_root_motion(float dt);

    // What every frame reads, together after the designer values; the rest after it.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<PendingCall> pending_;
    Vec3 delta_position_{0.0f};
    Quat delta_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity_{0.0f};
    float angular_velocity_ = 0.0f;
    unsigned generation_ = 0;  // bumps when the controller is replaced, so stale calls are dropped
    bool flushing_ = false;
    bool advancing_ = false;
    bool registered_ = false;
    bool object_was_off_ = false;                              // on_disable came from the object going inactive
    std::vector<Component*> movers_;                           // the object's components that override on_animator_move
    std::size_t movers_count_ = static_cast<std::size_t>(-1);  // the object's components then
    std::uint64_t movers_checked_at_ = static_cast<std::uint64_t>(-1);  // the scene's free count then
    std::string controller_fault_;
    // Behaviour objects of this animator: [layer][state][i].
    std::vector<std::vector<std::vector<std::shared_ptr<StateBehaviour>>>> behaviours_;
    // The object's rig, found once (again only after components were added or removed).
    mutable Weak<HumanoidRig> rig_;
    mutable std::size_t rig_looked_up_at_ = static_cast<std::size_t>(-1);
    mutable bool rig_found_ = false;
};

}  // namespace vc
