/*
 * Stores handlers as pairs of id and function and calls them in the order they were added. Ids
 * start at 1 and rise, so a subscriber can use 0 for "not added", and `remove` with an id not in
 * the list does nothing.
 */
#include "missions/Delegate_Creator_mission_based.h"

#include "missions/Mission_Death_Report.h"

namespace missions {

int All_Enemy_Died_Event::add(std::function<void(int)> handler) {
    const int id = next_id_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void All_Enemy_Died_Event::remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void All_Enemy_Died_Event::raise(int enemy_count) const {
    // A handler may disable its subscriber (and so remove itself) while the event runs.
    const auto now = handlers_;
    // Running over the copy means a handler removed during the round is still called in it, and
    // one added waits for the next.
    for (const auto& h : now) h.second(enemy_count);
}

void Delegate_Creator_mission_based::awake() {
    if (!delegate_creator_singleton) delegate_creator_singleton.reset(this);
    Mission_Death_Report::install(scene());
}

void Delegate_Creator_mission_based::call_event() {
    all_enemy_died_event.raise(1);
}

}  // namespace missions
