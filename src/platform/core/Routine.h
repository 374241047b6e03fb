#pragma once
// Waiting routines: C++20 coroutines that the scene resumes between frames, after the per-frame
// logic. A routine returns `Routine` and waits with
//   co_await wait_seconds(t)       game time (held back while the time scale is 0)
//   co_await wait_real_seconds(t)  real time
//   co_await next_frame()          the next frame
//   co_await wait_until(pred)      the first frame on which pred() holds
//   co_await other_routine()       until that routine has finished
// Routines belong to the component that started them (Component::start_routine).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vc {

using RoutineId = std::uint64_t;

// What a suspended routine waits for; checked by the scene's scheduler once a frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;               // GameTime / RealTime: the moment to resume
    std::uint64_t frame = 0;          // NextFrame: resume on a frame after this one
    std::function<bool()> predicate;  // Until
    RoutineId child = 0;              // Child: the routine being awaited
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child; the caller resumes once it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Set by the scheduler while it resumes routines, so awaiters can read the clocks and hand over
// child routines without a global.
class RoutineHost {
public:
    virtual ~RoutineHost() = default;
    virtual double game_time() const = 0;
    virtual double real_time() const = 0;
    virtual std::uint64_t frame() const = 0;
    virtual RoutineId adopt_child(Routine child) = 0;
    static RoutineHost* current();
    static void set_current(RoutineHost* host);
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter wait_seconds(float seconds);
WaitAwaiter wait_real_seconds(float seconds);
WaitAwaiter next_frame();
WaitAwaiter wait_until(std::function<bool()> predicate);

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

}  // namespace vc
