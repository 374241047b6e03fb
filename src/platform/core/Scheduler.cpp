/*
 * Runs delayed calls and waiting routines on the clocks of one Time. A routine runs at once when
 * started, until its first wait, which the awaiter stores in the routine's promise; run_due then
 * makes the due calls and afterwards resumes the routines whose wait is over. Stopping only marks
 * a routine, and its frame is destroyed once no resume is under way. While a routine runs, the
 * current host and adopting_owner_ tell the awaiters which clocks and owner apply.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace vc {

namespace {
thread_local RoutineHost* g_current_host = nullptr;

// Resumes nest when a routine starts another, so the earlier host is put back rather than cleared.
struct HostScope {
    RoutineHost* saved;
    explicit HostScope(RoutineHost* h) : saved(g_current_host) { g_current_host = h; }
    ~HostScope() { g_current_host = saved; }
};
}  // namespace

RoutineHost* RoutineHost::current() {
    return g_current_host;
}
void RoutineHost::set_current(RoutineHost* host) {
    g_current_host = host;
}

WaitAwaiter wait_seconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    // The deadline is fixed when the wait is made: at game time 10, a wait of 1.5 ends in the
    // first pass at 11.5 or later. Without a current host the count starts from 0.
    w.until = (g_current_host ? g_current_host->game_time() : 0.0) + seconds;
    return {std::move(w)};
}

WaitAwaiter wait_real_seconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = (g_current_host ? g_current_host->real_time() : 0.0) + seconds;
    return {std::move(w)};
}

WaitAwaiter next_frame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = g_current_host ? g_current_host->frame() : 0;
    return {std::move(w)};
}

WaitAwaiter wait_until(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

void Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    // The child runs to its first wait inside this call. Even if it finishes there, the caller
    // stays suspended until run_due next reaches it.
    w.child = g_current_host ? g_current_host->adopt_child(std::move(child)) : 0;
    h.promise().wait = std::move(w);
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    calls_.clear();
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
    }
    routines_.clear();
}

double Scheduler::game_time() const {
    return time_.time();
}
double Scheduler::real_time() const {
    return time_.real_time();
}
std::uint64_t Scheduler::frame() const {
    return time_.frame_count();
}

void Scheduler::invoke(Component& target, std::string operation, float delay) {
    // A negative delay counts as 0. next_order_ records the order of requests and settles ties in
    // run_due.
    calls_.push_back(
        {Weak<Component>(&target), &target, std::move(operation), time_.time() + std::max(0.0f, delay), next_order_++});
}

void Scheduler::cancel(const Component& target, const std::string& operation) {
    std::erase_if(calls_, [&](const TimedCall& c) {
        return c.key == &target && (operation.empty() || c.operation == operation);
    });
}

bool Scheduler::is_invoking(const Component& target, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const TimedCall& c) {
        return c.key == &target && c.target && (operation.empty() || c.operation == operation);
    });
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto running = std::make_unique<Running>();
    running->id = next_id_++;
    running->owner.reset(&owner);
    running->key = &owner;
    running->handle = routine.release();
    Running* r = running.get();
    const RoutineId id = r->id;
    routines_.push_back(std::move(running));
    resume(*r);  // runs at once up to its first wait; may finish and be gone after this
    return id;
}

RoutineId Scheduler::adopt_child(Routine child) {
    // A child belongs to the owner of the routine being resumed.
    for (auto& r : routines_) {
        // start adds to routines_ and may move its storage, so the loop has to be left straight
        // after.
        if (r->key == adopting_owner_ && r->owner) return start(*r->owner.get(), std::move(child));
    }
    return 0;
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_) {
        if (r->id == id) r->stopped = true;
    }
    // Destroying a coroutine while it runs is undefined, so a routine that stops itself or is
    // stopped during a pass is only marked here; the outermost resume or run_due cleans up.
    if (!resuming_) destroy_stopped();
}

void Scheduler::stop_all(const Component& owner) {
    for (auto& r : routines_) {
        if (r->key == &owner) r->stopped = true;
    }
    if (!resuming_) destroy_stopped();
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->id == id && !r->stopped && r->handle && !r->handle.done(); });
}

std::size_t Scheduler::routine_count() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->stopped && r->handle && !r->handle.done();
    }));
}

bool Scheduler::wait_over(const Running& r) const {
    const RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            return time_.frame_count() > w.frame;
        case RoutineWait::Kind::GameTime:
            return time_.time() >= w.until;
        case RoutineWait::Kind::RealTime:
            return time_.real_time() >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Child:
            // A stopped child counts as finished too, so its parent goes on.
            return !running(w.child);
    }
    return true;
}

void Scheduler::resume(Running& r) {
    HostScope scope(this);
    const Component* saved_owner = adopting_owner_;
    const bool saved_resuming = resuming_;
    adopting_owner_ = r.key;
    resuming_ = true;
    r.handle.promise().wait = {};
    r.handle.resume();
    adopting_owner_ = saved_owner;
    resuming_ = saved_resuming;
    if (r.handle.done()) r.stopped = true;
    // Must stay last: in the outermost resume this may free r.
    if (!resuming_) destroy_stopped();
}

void Scheduler::destroy_stopped() {
    std::erase_if(routines_, [](const std::unique_ptr<Running>& r) {
        // A routine whose owner is gone is dropped even if nothing stopped it.
        if (!r->stopped && r->owner) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

void Scheduler::run_due() {
    // Timed calls: take the due ones out first, so calls they make wait for the next frame.
    const double now = time_.time();
    std::vector<TimedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls due at 2.0 and 1.9 run as 1.9, then 2.0; equal times run in the order they were
    // requested.
    std::stable_sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : due) {
        if (Component* target = c.target.get()) target->call(c.operation);
    }

    // Routines: only those that existed when the pass began; new ones ran their first step already.
    resuming_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *routines_[i];
        if (r.stopped || !r.owner || !r.handle || r.handle.done()) continue;
        if (wait_over(r)) resume(r);
    }
    resuming_ = false;
    destroy_stopped();
}

}  // namespace vc
