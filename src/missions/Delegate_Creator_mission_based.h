#pragma once
// The all-enemies-died event: a mission character that carries a creator raises it at its death
// (through the first creator created), with a count of 1; every enabled
// Delegate_Subscriber_mission_based hears it.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace missions {

// The event's handlers, class-wide: a handler is added while its subscriber is enabled and
// removed when it is disabled or destroyed.
class All_Enemy_Died_Event {
public:
    int add(std::function<void(int enemy_count)> handler);
    void remove(int id);
    void raise(int enemy_count) const;
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, std::function<void(int)>>> handlers_;
    int next_id_ = 1;
};

class Delegate_Creator_mission_based : public vc::Component {
public:
    using AllEnemyDied = std::function<void(int enemy_count)>;

    static inline vc::Weak<Delegate_Creator_mission_based> delegate_creator_singleton;
    static inline All_Enemy_Died_Event all_enemy_died_event;

    void awake() override;
    void call_event();
};

}  // namespace missions
