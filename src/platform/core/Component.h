#pragma once
// Base of every behaviour. A component lives on one scene object, which owns it; the scene calls
// its moments in the order written in docs/ARCHITECTURE.md:
//   awake        once, when its object is first active (after a template or scene is fully built)
//   on_enable    each time it becomes active and enabled;  on_disable the reverse
//   start        once, before its first per-frame call
//   update       each frame;  late_update once each frame after every update
//   fixed_update each physics step, before the physics world steps
//   trigger / contact events, animation events and buttons (by operation name), on_destroy.
// Timed calls and waiting routines started here belong to this component: routines stop when its
// object is switched off or destroyed; timed calls stop only when cancelled or destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Operation.h"
#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace vc {

class Collider;
struct Collision;
class Engine;
class GameObject;
class Input;
class Random;
class Scene;
class Time;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& game_object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const { return enabled_ && !destroyed_ && object_active_ && *object_active_; }

    // Named operations this component offers to data (buttons, animation events, timed calls).
    void bind(std::string name, OperationTable::Fn fn) { operations_.add(std::move(name), std::move(fn)); }
    template <class T>
    void bind(std::string name, void (T::*method)()) {  // NOLINT(performance-unnecessary-value-param): moved
        T* self = static_cast<T*>(this);
        operations_.add(std::move(name), [self, method](const OpArg&) { (self->*method)(); });
    }
    bool has_operation(std::string_view name) const { return operations_.find(name) != nullptr; }
    // Calls the operation if this component offers it; returns whether it did.
    bool call(std::string_view name, const OpArg& arg = {});
    const OperationTable& operations() const { return operations_; }

    // Timed call of a named operation after `delay` seconds of game time.
    void invoke(const std::string& operation, float delay);
    void cancel_invoke(const std::string& operation);  // empty name cancels all of this component's calls
    void cancel_all_invokes() { cancel_invoke({}); }
    bool is_invoking(const std::string& operation) const;

    // Starts a waiting routine: it runs at once up to its first wait.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    // Moments. All do nothing unless overridden.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    // Root motion of this object's animation controller is ready to be applied (called each frame).
    // Overriding it takes root motion over: the animator then leaves the transform to this component.
    virtual void on_animator_move() { animator_move_unhandled_ = true; }

    // Animator side: calls on_animator_move and tells whether this component took root motion over
    // (that is, it overrides on_animator_move without calling this base version).
    bool deliver_animator_move() {
        if (!(hooks_ & kHookAnimatorMove)) return false;
        animator_move_unhandled_ = false;
        on_animator_move();
        return !animator_move_unhandled_;
    }

    // The per-frame moments a class overrides, found when it is added to its object, so the scene
    // visits a component only for the moments it has.
    enum Hook : std::uint8_t {
        kHookUpdate = 1,
        kHookLateUpdate = 2,
        kHookFixedUpdate = 4,
        kHookAnimatorMove = 8,
    };
    // A moment counts as overridden unless `T` plainly inherits this class's own: one that `T`
    // (or a base) declares again, even private or overloaded, is visited.
#define VC_INHERITS_MOMENT(moment)                                              \
    [] {                                                                        \
        if constexpr (requires { &T::moment; })                                 \
            return std::is_same_v<decltype(&T::moment), void (Component::*)()>; \
        else                                                                    \
            return false;                                                       \
    }()
    template <class T>
    static constexpr std::uint8_t hooks_of() {
        std::uint8_t h = 0;
        if constexpr (!VC_INHERITS_MOMENT(update)) h |= kHookUpdate;
        if constexpr (!VC_INHERITS_MOMENT(late_update)) h |= kHookLateUpdate;
        if constexpr (!VC_INHERITS_MOMENT(fixed_update)) h |= kHookFixedUpdate;
        if constexpr (!VC_INHERITS_MOMENT(on_animator_move)) h |= kHookAnimatorMove;
        return h;
    }
#undef VC_INHERITS_MOMENT
    bool has_hook(Hook hook) const {
        return (hooks_ & hook) != 0;
    }

private:
    friend class GameObject;
    friend class Scene;

    // What every frame's visit reads first, together.
    GameObject* object_ = nullptr;
    const bool* object_active_ = nullptr;  // the object's active-in-hierarchy flag
    std::uint32_t order_ = 0;              // creation order in the scene
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool awoken_ = false;
    bool was_live_ = false;  // on_enable has run without a matching on_disable
    bool animator_move_unhandled_ = false;
    Lifetime lifetime_;
    OperationTable operations_;
};

}  // namespace vc
