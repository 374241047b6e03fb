/*
 * Turns calls to mission_pass into a delayed completion: each call that finds a listed member at
 * zero health or below raises count, and reaching the list's size schedules little_late by its
 * bound name.
 */
#include "missions/multiple_enemy_death_judge_mission_based.h"

#include "combat/Generic_Health_System.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RichLabel.h"

namespace missions {

multiple_enemy_death_judge_mission_based::multiple_enemy_death_judge_mission_based() {
    bind("little_late", &multiple_enemy_death_judge_mission_based::little_late);
}

void multiple_enemy_death_judge_mission_based::mission_pass() {
    bool someone_down = false;
    for (const combat::Generic_Health_System* h : enemy_health) someone_down = someone_down || (h && h->health <= 0);
    if (!someone_down) return;
    ++count;
    engine().log().write(std::to_string(count));
    // With three entries in the list, the third counted call starts the wait.
    if (count >= static_cast<int>(enemy_health.size())) invoke("little_late", 2.0f);
}

void multiple_enemy_death_judge_mission_based::little_late() {
    // The two UI links are optional: the mission still completes without them.
    if (vc::GameObject* text = kill_people_text_off.get()) text->set_active(false);
    if (vc::RichLabel* label = win_text.get()) label->font_size = 20.0f;
    if (mission) {
        mission->mission_passed_message = kClosingMessage;
        mission->Mission_Complete();
    }
}

}  // namespace missions
