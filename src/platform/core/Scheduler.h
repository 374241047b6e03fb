#pragma once
// Timed calls of named operations and waiting routines of one scene. The scene runs `run_due`
// once a frame after the per-frame logic. Game-time entries use the game clock, which does not
// advance while the time scale is 0, so they are held back then.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace vc {

class Component;
class Time;

class Scheduler final : public RoutineHost {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() override;

    void invoke(Component& target, std::string operation, float delay);
    void cancel(const Component& target, const std::string& operation);  // empty: all of target's
    bool is_invoking(const Component& target, const std::string& operation) const;

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stop_all(const Component& owner);
    bool running(RoutineId id) const;
    std::size_t routine_count() const;

    // Fires the timed calls that are due (in order of due time, then of scheduling) and resumes
    // the routines whose wait is over. Entries added meanwhile wait for the next frame.
    void run_due();
    void clear();

    double game_time() const override;
    double real_time() const override;
    std::uint64_t frame() const override;
    RoutineId adopt_child(Routine child) override;

private:
    struct TimedCall {
        Weak<Component> target;
        const Component* key;
        std::string operation;
        double due;
        std::uint64_t order;
    };
    struct Running {
        RoutineId id;
        Weak<Component> owner;
        const Component* key;
        Routine::Handle handle;
        bool stopped = false;
    };

    bool wait_over(const Running& r) const;
    void resume(Running& r);
    void destroy_stopped();
    void drop_finished();

    const Time& time_;
    std::vector<TimedCall> calls_;
    std::vector<std::unique_ptr<Running>> routines_;
    std::uint64_t next_order_ = 0;
    RoutineId next_id_ = 1;
    const Component* adopting_owner_ = nullptr;
    bool resuming_ = false;
};

}  // namespace vc
