/*
 * Turns a death reported by Mission_Death_Report into mission progress, either completing the
 * current mission or revealing the next target.
 */
#include "missions/enemy_death_mission_based.h"

#include "missions/Mission_Death_Report.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"

namespace missions {

void enemy_death_mission_based::awake() {
    Mission_Death_Report::install(scene());
}

void enemy_death_mission_based::mission_complete_enemy_death() {
    if (missions_system) missions_system->Mission_Complete();
}

// Without goto_boss the present destination is kept, since passing null to set_destination would
// clear it.
void enemy_death_mission_based::army_mission_complate() {
    if (!goto_boss) return;
    if (missions_system) missions_system->set_destination(goto_boss);
    goto_boss->set_active(true);
}

}  // namespace missions
