/*
 * Runs a layered state machine over a shared, read-only controller and turns it into hook calls,
 * events, root motion and pose samples. set_controller builds the behaviours, and reset fills the
 * parameters and layers. Each frame advance moves the state times, picks transitions and queues
 * calls in pending_, which flush delivers once all layers have moved; deliver_root_motion later
 * applies the displacement that advance stored. Parameter setters change no state themselves: they
 * raise a layer's look flag, and the next advance searches for a transition.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vc {

namespace {
// A frame longer than several whole loops (a stall) still fires each event a bounded number of times.
constexpr int kMaxLoopsPerFrame = 4;
// A whole number of loops, taken off once a time passes twice this value: 8192.25 becomes 4096.25,
// the same place in the loop.
constexpr float kLoopRebase = 4096.0f;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    set_controller(std::move(controller));
}

Animator::~Animator() = default;

void Animator::awake() {
    scene().system<AnimationSystem>().add(*this);
    // Tells on_destroy that awake ran, so an animator that never woke does not look for an entry
    // to remove.
    registered_ = true;
}

void Animator::on_disable() {
    // The object itself went inactive (not just this component): a pooled character returning.
    object_was_off_ = !game_object().active_in_hierarchy() && !game_object().destroyed();
}

void Animator::on_enable() {
    // Only the return of the whole object restarts the default states; switching just this
    // component off and on keeps its parameters, layers and times.
    if (object_was_off_ && !keep_state_on_disable) reset();
    object_was_off_ = false;
}

void Animator::on_destroy() {
    // find_system: during a scene unload the system must not be made again.
    if (registered_) {
        if (AnimationSystem* s = scene().find_system<AnimationSystem>()) s->remove(*this);
        registered_ = false;
    }
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    // A controller put together by hand may not have been checked: check a copy, and play
    // nothing rather than half a controller when it is unsound.
    controller_fault_.clear();
    if (controller && !controller->finalized()) {
        // The controller is held as const and may be shared, while finalize changes it, so the
        // work is done on a private copy. One that is already finalized is used as it is.
        auto checked = std::make_shared<AnimatorController>(*controller);
        if (std::string fault = checked->finalize(); fault.empty()) {
            controller = std::move(checked);
        } else {
            controller_fault_ = "animation controller \"" + checked->name + "\": " + fault;
            controller = nullptr;
        }
    }
    controller_ = std::move(controller);
    // A flush in progress compares this number and stops when it changes, so old calls are never
    // looked up among the new controller's states.
    ++generation_;
    pending_.clear();
    behaviours_.clear();
    if (controller_) {
        // Indexed by layer and then state, exactly as in the controller, because flush uses the
        // indices of a queued call directly.
        behaviours_.resize(controller_->layers.size());
        for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
            const AnimLayer& layer = controller_->layers[l];
            behaviours_[l].resize(layer.states.size());
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                for (const StateBehaviourFactory& f : layer.states[s].behaviours) {
                    // The factory makes a separate instance for this animator, so hooks can keep
                    // their own data although the controller is shared. A factory that returns
                    // null adds nothing.
                    if (std::unique_ptr<StateBehaviour> b = f()) behaviours_[l][s].push_back(std::move(b));
                }
            }
        }
    }
    // Comes last because it reads controller_ and queues the Enter hooks of the default states;
    // they wait for the next flush.
    reset();
}

// Goes back to the defaults without Exit hooks for the states being left, and drops whatever was
// still queued.
void Animator::reset() {
    params_.clear();
    layers_.clear();
    pending_.clear();
    delta_position_ = Vec3{0.0f};
    delta_rotation_ = kIdentity;
    velocity_ = Vec3{0.0f};
    angular_velocity_ = 0.0f;
    if (!controller_) return;
    for (const AnimParameter& p : controller_->parameters) {
        ParamValue v;
        // A trigger starts unset, whatever default the controller gives it.
        v.b = p.type == ParamType::Bool ? p.default_bool : false;
        v.f = p.default_float;
        v.i = p.default_int;
        params_.push_back(v);
    }
    for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
        const AnimLayer& layer = controller_->layers[l];
        LayerRun run;
        run.state = layer.default_index;
        // The base layer runs at full weight, and set_layer_weight refuses to change it.
        run.weight = l == 0 ? 1.0f : layer.default_weight;
        layers_.push_back(run);
        queue(CallKind::Enter, static_cast<int>(l), run.state, 0.0f);
    }
}

// ---- parameters -------------------------------------------------------------------------------

Animator::ParamValue* Animator::param(std::string_view name, ParamType type) {
    // Casting const away is sound here: this overload runs on a non-const animator, so params_ may
    // be written.
    return const_cast<ParamValue*>(static_cast<const Animator*>(this)->param(name, type));
}

const Animator::ParamValue* Animator::param(std::string_view name, ParamType type) const {
    if (!controller_) return nullptr;
    const int i = controller_->find_parameter(name);
    if (i < 0) return nullptr;
    const ParamType t = controller_->parameters[i].type;
    // Bools and triggers share the true/false reading, as designers treat them alike.
    const bool flag = type == ParamType::Bool || type == ParamType::Trigger;
    const bool is_flag = t == ParamType::Bool || t == ParamType::Trigger;
    // Other mismatches count as not found: set_float on an Int parameter does nothing, and
    // get_float on it returns 0.
    if (t != type && !(flag && is_flag)) return nullptr;
    return &params_[i];
}

bool Animator::has_state(std::string_view state, int layer) const {
    return resolve_layer(state, layer) >= 0;
}

bool Animator::has_parameter(std::string_view name) const {
    return controller_ && controller_->find_parameter(name) >= 0;
}

// Finds the parameter's index from its address, so p must point into params_. Parameters that no
// transition tests are ignored, which spares the layers a pointless search; for the others every
// layer looks again.
void Animator::param_changed(const ParamValue* p) {
    const std::size_t i = static_cast<std::size_t>(p - params_.data());
    if (i < controller_->tested_by_transitions.size() && controller_->tested_by_transitions[i]) {
        for (LayerRun& r : layers_) r.look = true;
    }
}

void Animator::set_bool(std::string_view name, bool value) {
    // Writing the value already held does not wake the layers, so gameplay code can set this every
    // frame at little cost.
    if (ParamValue* p = param(name, ParamType::Bool); p && p->b != value) {
        p->b = value;
        param_changed(p);
    }
}

bool Animator::get_bool(std::string_view name) const {
    const ParamValue* p = param(name, ParamType::Bool);
    return p && p->b;
}

void Animator::set_float(std::string_view name, float value) {
    // Infinities and NaN are refused here, since the value may feed play rates and root motion,
    // where it would spoil every later time and position.
    if (!std::isfinite(value)) return;
    if (ParamValue* p = param(name, ParamType::Float)) {
        if (p->f != value) param_changed(p);
        p->f = value;
        // A direct write also stops the damping, so a later damped call starts from rest and not
        // with leftover speed.
        p->damp_velocity = 0.0f;
    }
}

void Animator::set_float(std::string_view name, float value, float damp_time, float dt) {
    if (!std::isfinite(value)) return;
    ParamValue* p = param(name, ParamType::Float);
    if (!p) return;
    const float before = p->f;
    // No damping time means a jump to the target; with damping but no time passed (dt of 0), the
    // value stays where it is.
    if (damp_time <= 0.0f) {
        p->f = value;
        p->damp_velocity = 0.0f;
    } else if (dt > 0.0f) {
        p->f = smooth_damp(p->f, value, p->damp_velocity, damp_time, dt);
    }
    if (p->f != before) param_changed(p);
}

float Animator::get_float(std::string_view name) const {
    const ParamValue* p = param(name, ParamType::Float);
    return p ? p->f : 0.0f;
}

void Animator::set_integer(std::string_view name, int value) {
    if (ParamValue* p = param(name, ParamType::Int); p && p->i != value) {
        p->i = value;
        param_changed(p);
    }
}

int Animator::get_integer(std::string_view name) const {
    const ParamValue* p = param(name, ParamType::Int);
    return p ? p->i : 0;
}

void Animator::set_trigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken, or until reset_trigger or
    // reset clears it. Setting it twice before then counts once.
    if (ParamValue* p = param(name, ParamType::Trigger); p && !p->b) {
        p->b = true;
        param_changed(p);
    }
}

void Animator::reset_trigger(std::string_view name) {
    if (ParamValue* p = param(name, ParamType::Trigger); p && p->b) {
        p->b = false;
        param_changed(p);
    }
}

float Animator::param_float(int index, float fallback) const {
    // An index of -1 stands for no parameter. Callers pass 1 as the fallback, so a missing
    // multiplier leaves the rate or velocity unchanged.
    if (index < 0 || index >= static_cast<int>(params_.size())) return fallback;
    return params_[index].f;
}

// ---- states and layers ------------------------------------------------------------------------

const AnimState* Animator::state_of(int layer, int state) const {
    // Checks both indices, so callers can pass a state of -1 and treat null as nothing to play.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const AnimLayer& l = controller_->layers[layer];
    if (state < 0 || state >= static_cast<int>(l.states.size())) return nullptr;
    return &l.states[state];
}

AnimatorStateInfo Animator::info(int layer, int state, float time) const {
    AnimatorStateInfo out;
    const AnimState* s = state_of(layer, state);
    if (!s) return out;
    out.name = s->name;
    // The whole part counts finished loops and the fraction is the place in the current one: 2.25
    // is a quarter into the third pass. Long runs have had whole loops dropped by advance.
    out.normalized_time = time;
    out.length = s->length;
    out.speed = s->speed;
    out.loop = s->loop;
    out.state_index = state;
    return out;
}

AnimatorStateInfo Animator::current_state_info(int layer) const {
    if (layer < 0 || layer >= layer_count()) return {};
    return info(layer, layers_[layer].state, layers_[layer].time);
}

AnimatorStateInfo Animator::next_state_info(int layer) const {
    if (layer < 0 || layer >= layer_count() || layers_[layer].next < 0) return {};
    return info(layer, layers_[layer].next, layers_[layer].next_time);
}

bool Animator::in_transition(int layer) const {
    return layer >= 0 && layer < layer_count() && layers_[layer].next >= 0;
}

float Animator::transition_progress(int layer) const {
    if (!in_transition(layer)) return 0.0f;
    const LayerRun& r = layers_[layer];
    // A fade of 0.25 seconds with 0.1 elapsed gives 0.4. The zero test keeps the division defined.
    return r.fade_duration > 0.0f ? clamp01(r.fade_elapsed / r.fade_duration) : 1.0f;
}

int Animator::layer_index(std::string_view name) const {
    return controller_ ? controller_->find_layer(name) : -1;
}

float Animator::layer_weight(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0.0f;
    return layers_[layer].weight;
}

void Animator::set_layer_weight(int layer, float weight) {
    // Layer 0 is refused because events, root motion and the steady-loop test all treat the base
    // layer as fully on.
    if (layer <= 0 || layer >= layer_count() || !std::isfinite(weight)) return;
    layers_[layer].weight = clamp01(weight);
}

// A layer of 0 or more is the only one searched; a negative layer means the first one, counting
// from 0, that has the state. Returns -1 when nothing matches.
int Animator::resolve_layer(std::string_view state, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) {
        if (layer >= layer_count()) return -1;
        return controller_->layers[layer].find_state(state) >= 0 ? layer : -1;
    }
    for (int l = 0; l < layer_count(); ++l) {
        if (controller_->layers[l].find_state(state) >= 0) return l;
    }
    return -1;
}

bool Animator::play(std::string_view state, int layer, float normalized_time) {
    const int l = resolve_layer(state, layer);
    if (l < 0) return false;
    const int to = controller_->layers[l].find_state(state);
    LayerRun& r = layers_[l];
    // The destination of a running fade has already had its Enter queued, so it is owed an Exit as
    // well as the source. Playing the current state again also gives it an Exit and then an Enter.
    if (r.next >= 0) queue(CallKind::Exit, l, r.next, r.next_time);
    queue(CallKind::Exit, l, r.state, r.time);
    r.state = to;
    // Only the lower end is limited: a start of 2.5 is accepted and means halfway through the
    // third pass.
    r.time = std::isfinite(normalized_time) ? std::max(0.0f, normalized_time) : 0.0f;
    r.next = -1;
    r.look = true;
    r.fade_elapsed = r.fade_duration = 0.0f;
    queue(CallKind::Enter, l, to, r.time);
    // While the object is off, the calls stay queued for a later flush. From inside a handler this
    // flush returns at once, and the outer one delivers them.
    if (!advancing_ && is_active_and_enabled()) flush();
    return true;
}

bool Animator::cross_fade(std::string_view state, float duration, int layer, float normalized_offset) {
    const int l = resolve_layer(state, layer);
    if (l < 0) return false;
    const int to = controller_->layers[l].find_state(state);
    LayerRun& r = layers_[l];
    if (r.next >= 0) {
        // A crossfade in progress is finished at once; the new one starts from its destination.
        queue(CallKind::Exit, l, r.state, r.time);
        // This state's Enter was queued when its fade began, so only the old source needed a call
        // here.
        r.state = r.next;
        r.time = r.next_time;
        r.next = -1;
    }
    const float offset = std::isfinite(normalized_offset) ? clamp01(normalized_offset) : 0.0f;
    start_transition(l, to, std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f, offset);
    if (!advancing_ && is_active_and_enabled()) flush();
    return true;
}

// Expects no fade to be running on the layer, since next is overwritten without an Exit;
// cross_fade and advance both see to that first.
void Animator::start_transition(int layer, int to, float duration, float offset) {
    LayerRun& r = layers_[layer];
    r.look = true;
    // With no duration the switch is immediate, and the source's Exit goes before the
    // destination's Enter.
    if (duration <= 0.0f) {
        queue(CallKind::Exit, layer, r.state, r.time);
        r.state = to;
        r.time = offset;
        r.next = -1;
        r.fade_elapsed = r.fade_duration = 0.0f;
        queue(CallKind::Enter, layer, to, offset);
        return;
    }
    r.next = to;
    r.next_time = offset;
    r.fade_elapsed = 0.0f;
    r.fade_duration = duration;
    // The source gets no Exit yet because it is still playing. That follows when advance finishes
    // the fade, or when play or cross_fade cuts it short.
    queue(CallKind::Enter, layer, to, offset);
}

bool Animator::condition_holds(const AnimCondition& c) const {
    const ParamValue& v = params_[c.param_index];
    const ParamType t = controller_->parameters[c.param_index].type;
    const float number = t == ParamType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::If:
            return v.b;
        case ConditionMode::IfNot:
            return !v.b;
        case ConditionMode::Greater:
            return number > c.threshold;
        case ConditionMode::Less:
            return number < c.threshold;
        case ConditionMode::Equals:
            // Equality works on the integer value with the threshold rounded to the nearest whole
            // number, so a threshold of 2.6 matches 3.
            return v.i == static_cast<int>(std::lround(c.threshold));
        case ConditionMode::NotEqual:
            return v.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

const AnimTransition* Animator::find_transition(int layer) const {
    const AnimLayer& l = controller_->layers[layer];
    const LayerRun& r = layers_[layer];
    auto fires = [&](const AnimTransition& t) {
        // The time is not wrapped to one loop: with an exit time of 0.75, a state at 0.7 must
        // wait, while at 0.8 or 3.1 it may leave. A transition without conditions then fires on
        // the time alone.
        if (t.has_exit_time && r.time < t.exit_time) return false;
        for (const AnimCondition& c : t.conditions) {
            if (!condition_holds(c)) return false;
        }
        return true;
    };
    // Transitions from any state come first, then the current state's own, each in authored order.
    for (const int i : l.any_state_transitions) {
        const AnimTransition& t = l.transitions[static_cast<std::size_t>(i)];
        // Without this test, a flag that stays true would restart its own target state again and
        // again.
        if (t.to_index == r.state && !t.can_transition_to_self) continue;
        if (fires(t)) return &t;
    }
    if (r.state < 0 || r.state >= static_cast<int>(l.transitions_from.size())) return nullptr;
    for (const int i : l.transitions_from[static_cast<std::size_t>(r.state)]) {
        const AnimTransition& t = l.transitions[static_cast<std::size_t>(i)];
        if (fires(t)) return &t;
    }
    return nullptr;
}

float Animator::state_rate(const AnimState& s) const {
    // The result is in passes per second: a state 2 seconds long at normal speed gives 0.5, so a
    // step of 0.1 seconds adds 0.05 to its time.
    float rate = speed * s.speed / s.length;
    if (s.speed_param_index >= 0) rate *= param_float(s.speed_param_index, 1.0f);
    return rate;
}

// ---- the frame --------------------------------------------------------------------------------

void Animator::queue(CallKind kind, int layer, int state, float time, const AnimEvent* event) {
    if (kind != CallKind::Event) {
        // Hooks are only worth queueing for states that carry behaviours. The shared controller
        // says so (one copy for every character playing it, so it stays in cache).
        const AnimState* s = state_of(layer, state);
        if (!s || s->behaviours.empty()) return;
    }
    // The event pointer leads into the controller, which is why set_controller empties this list
    // and flush holds on to the controller while it delivers.
    pending_.push_back(PendingCall{kind, layer, state, time, event});
}

void Animator::collect_events(int layer, int state, float from, float to) {
    const AnimState* s = state_of(layer, state);
    // A time that stood still or ran backwards fires nothing.
    if (!s || s->events.empty() || !(to > from)) return;
    for (const AnimEvent& e : s->events) {
        if (!s->loop) {
            // A one-shot's time is not held at 1, so an event placed exactly at 1 still fires on
            // the step that passes it, such as 0.95 to 1.05.
            if (from <= e.normalized && e.normalized < to) queue(CallKind::Event, layer, state, e.normalized, &e);
            continue;
        }
        // Occurrence k of the event lies at k + normalized; fire those in [from, to).
        float k = std::max(0.0f, std::ceil(from - e.normalized));
        // Rounding in the subtraction can leave k one loop too low, which would fire an occurrence
        // from before this step.
        if (k + e.normalized < from) k += 1.0f;
        // For an event at 0.25 and a step from 1.9 to 2.3, k starts at 2, so 2.25 fires and 3.25
        // lies past the end. Occurrences beyond the limit are dropped, not carried over.
        for (int n = 0; n < kMaxLoopsPerFrame && k + e.normalized < to; ++n, k += 1.0f) {
            queue(CallKind::Event, layer, state, k + e.normalized, &e);
        }
    }
}

void Animator::advance(float dt) {
    // Cleared before the early returns below, because deliver_root_motion still runs on a paused
    // frame and would otherwise repeat the last movement.
    delta_position_ = Vec3{0.0f};
    delta_rotation_ = kIdentity;
    velocity_ = Vec3{0.0f};
    angular_velocity_ = 0.0f;
    if (!controller_ || layers_.empty()) return;
    // Written as a negated comparison so that NaN is caught too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        flush();  // hooks of a play() made while paused still arrive; no time passes
        return;
    }
    advancing_ = true;
    compute_root_motion(dt);  // from the states as they were over this frame
    for (int l = 0; l < layer_count(); ++l) {
        LayerRun& r = layers_[l];
        // A layer at zero weight keeps its time, transitions and hooks going but fires no events.
        const bool audible = l == 0 || r.weight > 0.0f;
        if (const AnimState* s = state_of(l, r.state)) {
            const float before = r.time;
            r.time = std::max(0.0f, r.time + state_rate(*s) * dt);  // a negative speed stops at the start
            if (audible) collect_events(l, r.state, before, r.time);
        }
        bool just_arrived = false;
        if (r.next >= 0) {
            if (const AnimState* n = state_of(l, r.next)) {
                const float before = r.next_time;
                r.next_time = std::max(0.0f, r.next_time + state_rate(*n) * dt);
                if (audible) collect_events(l, r.next, before, r.next_time);
            }
            // Fades run in seconds scaled by the animator's speed, not the states' own: at speed 2
            // a fade of 0.5 seconds takes 0.25. At zero or negative speed the fade stands still.
            r.fade_elapsed += dt * std::max(0.0f, speed);
            if (r.fade_elapsed >= r.fade_duration) {
                // Only the source gets a call here, as the destination's Enter was queued when the
                // fade began.
                queue(CallKind::Exit, l, r.state, r.time);
                r.state = r.next;
                r.time = r.next_time;
                r.next = -1;
                r.fade_elapsed = r.fade_duration = 0.0f;
                r.look = true;
                just_arrived = true;
            }
        }
        // A state reached by a crossfade this frame looks for its way out from the next frame,
        // after its source's exit hooks have run (they often clear the flag that led here).
        const AnimLayer& al = controller_->layers[static_cast<std::size_t>(l)];
        const bool timed = r.state >= 0 && r.state < static_cast<int>(al.timed_exit.size()) &&
                           al.timed_exit[static_cast<std::size_t>(r.state)];
        // Searching is skipped unless a change raised look or the state is marked in timed_exit,
        // where passing time alone can open the way out. During a fade look is left raised, so a
        // change made meanwhile is judged afterwards.
        if (r.next < 0 && !just_arrived && (r.look || timed)) {
            r.look = false;
            if (const AnimTransition* t = find_transition(l)) {
                for (const AnimCondition& c : t->conditions) {
                    // Only the triggers of the transition taken are spent. Layers go in order, so
                    // a trigger tested on layers 0 and 1 is already unset for layer 1 once layer 0
                    // has used it.
                    if (controller_->parameters[c.param_index].type == ParamType::Trigger)
                        params_[c.param_index].b = false;
                }
                start_transition(l, t->to_index, t->duration, t->offset);
            }
        }
        // A looping state left running for hours would lose float precision in its time; whole
        // loops are dropped well past any exit time (the fraction, which events use, is kept).
        if (const AnimState* s = state_of(l, r.state); s && s->loop && r.time > kLoopRebase * 2.0f)
            r.time -= kLoopRebase;
        // Queued after the transition step, so a state entered at once gets its Enter and first
        // Update in the same frame. During a fade both states are updated, the source first.
        queue(CallKind::Update, l, r.state, r.time);
        if (r.next >= 0) queue(CallKind::Update, l, r.next, r.next_time);
    }
    advancing_ = false;
    // Handlers run only after the loop over the layers, so one that plays a state or replaces the
    // controller cannot change layers_ in the middle of it.
    flush();
}

void Animator::flush() {
    if (flushing_) return;  // a handler's play() adds to the list being delivered
    flushing_ = true;
    const unsigned generation = generation_;
    // A handler may replace the controller; what is being delivered stays alive until the end.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // Index loop: handlers may queue more calls (play from an event), delivered in this pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Tested before each call, since the previous handler may have replaced the controller or
        // switched the object off.
        if (generation != generation_ || !is_active_and_enabled()) break;
        // Taken by value because a handler may queue more calls, and a growing vector would leave
        // a reference dangling.
        const PendingCall c = pending_[i];
        if (c.kind == CallKind::Event) {
            game_object().send(c.event->function, c.event->arg);
            continue;
        }
        // Carries the time at which the call was queued, though the layer may have moved on since.
        const AnimatorStateInfo si = info(c.layer, c.state, c.normalized_time);
        const auto list = behaviours_[c.layer][c.state];  // copy: a hook may replace the controller
        for (std::size_t b = 0; b < list.size() && generation == generation_; ++b) {
            StateBehaviour& beh = *list[b];
            switch (c.kind) {
                case CallKind::Enter:
                    beh.on_state_enter(*this, si, c.layer);
                    break;
                case CallKind::Update:
                    beh.on_state_update(*this, si, c.layer);
                    break;
                case CallKind::Exit:
                    beh.on_state_exit(*this, si, c.layer);
                    break;
                case CallKind::Event:
                    break;
            }
        }
    }
    // Calls left over when the object went inactive are dropped, as nothing fires while off. A
    // replaced controller has already cleared the old calls and queued its own enter hooks.
    if (generation == generation_) pending_.clear();
    flushing_ = false;
}

// Works out this step's movement from the base layer alone, blending both states of a fade; other
// layers never move the object.
void Animator::compute_root_motion(float dt) {
    const LayerRun& r = layers_[0];
    auto motion = [&](int state, Vec3& v, float& yaw) {
        v = Vec3{0.0f};
        yaw = 0.0f;
        const AnimState* s = state_of(0, state);
        if (!s) return;
        // Unlike state_rate this does not divide by the length, as the root velocity is already
        // per second: 2 units at speed 1.5 gives 3.
        float play_rate = speed * s->speed;
        if (s->speed_param_index >= 0) play_rate *= param_float(s->speed_param_index, 1.0f);
        const RootMotion& rm = s->root_motion;
        v = rm.velocity * play_rate * param_float(rm.velocity_param_index, 1.0f);
        yaw = rm.yaw_rate * play_rate * param_float(rm.yaw_param_index, 1.0f);
    };
    Vec3 v;
    float yaw;
    motion(r.state, v, yaw);
    if (r.next >= 0) {
        Vec3 v2;
        float yaw2;
        motion(r.next, v2, yaw2);
        const float w = r.fade_duration > 0.0f ? clamp01(r.fade_elapsed / r.fade_duration) : 1.0f;
        // A straight blend: from 1 to 3 with a quarter of the fade done gives 1.5.
        v = v + (v2 - v) * w;
        yaw = yaw + (yaw2 - yaw) * w;
    }
    const Quat rot = transform().rotation();
    // The authored velocity is relative to the object, so it is turned into world space by the way
    // the object faces now.
    velocity_ = rot * v;
    delta_position_ = velocity_ * dt;
    angular_velocity_ = yaw;
    delta_rotation_ = angle_axis(yaw * dt, kUp);
}

void Animator::deliver_root_motion() {
    if (!controller_ || !is_active_and_enabled()) return;
    // The components of the object that override on_animator_move, found again only after
    // components were added or the scene freed some.
    const auto& comps = game_object().components();
    // The component count notices additions. The free count notices removals, including one
    // balanced by an addition, and so keeps movers_ from holding pointers to freed components.
    if (movers_count_ != comps.size() || movers_checked_at_ != scene().free_count()) {
        movers_count_ = comps.size();
        movers_checked_at_ = scene().free_count();
        movers_.clear();
        for (const auto& c : comps)
            if (c.get() != this && c->has_hook(kHookAnimatorMove)) movers_.push_back(c.get());
    }
    bool handled = false;
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        Component* c = movers_[i];
        if (!c->is_active_and_enabled()) continue;
        if (c->deliver_animator_move()) handled = true;
    }
    // One component that reports the movement as handled is enough to suppress the default below.
    if (handled || !apply_root_motion) return;
    Transform& t = transform();
    if (delta_position_ != Vec3{0.0f}) t.set_position(t.position() + delta_position_);
    // Multiplying from the left turns the object about the world's up axis, however it is tilted.
    if (angular_velocity_ != 0.0f) t.set_rotation(delta_rotation_ * t.rotation());
}

Transform* Animator::get_bone_transform(HumanBone bone) const {
    const std::size_t count = game_object().components().size();
    HumanoidRig* rig = rig_.get();
    // Searches again when the component count changes or when a rig found earlier has gone.
    // rig_found_ tells that case from never having had one, so an object without a rig is not
    // searched on every call.
    if (rig_looked_up_at_ != count || (!rig && rig_found_)) {
        rig_looked_up_at_ = count;
        rig = game_object().get_component<HumanoidRig>();
        rig_.reset(rig);
        rig_found_ = rig != nullptr;
    }
    return rig ? rig->get_bone_transform(bone) : nullptr;
}

bool Animator::playing_steady_loops() const {
    for (int l = 0; l < layer_count(); ++l) {
        const LayerRun& r = layers_[l];
        // A layer with no weight does not show, so its fade or one-shot does not count.
        if (l > 0 && r.weight <= 0.0f) continue;
        if (r.next >= 0) return false;
        const AnimState* s = state_of(l, r.state);
        if (s && !s->loop) return false;
    }
    // Also the answer when there is no controller, as there are then no layers to object.
    return true;
}

Animator::LayerPose Animator::layer_pose(int layer) const {
    LayerPose out;
    if (layer < 0 || layer >= layer_count()) return out;
    const LayerRun& r = layers_[layer];
    auto sample = [&](int state, float time) {
        PoseSample p;
        if (const AnimState* s = state_of(layer, state)) {
            p.kind = s->pose;
            p.normalized_time = time;
            p.loop = s->loop;
            // A state without a pose parameter gets the neutral value 1.
            p.parameter = param_float(s->pose_param_index, 1.0f);
        }
        return p;
    };
    out.current = sample(r.state, r.time);
    if (r.next >= 0) {
        out.has_next = true;
        out.next = sample(r.next, r.next_time);
        // Runs from 0, all current, to 1, all next; without a fade has_next keeps its default.
        out.blend = r.fade_duration > 0.0f ? clamp01(r.fade_elapsed / r.fade_duration) : 1.0f;
    }
    out.weight = r.weight;
    // layers_ is filled only from a controller, so the range check above also ensures that
    // controller_ is set.
    out.upper_body = controller_->layers[layer].upper_body;
    return out;
}

}  // namespace vc
