/*
 * Moves the player on to a mission step when next_destiny is called: it hands the text to the
 * guidance panel, points the marker at next_destination and shows both objects. The panel reads
 * its text as it is enabled, so the text has to be set before the panel is shown.
 */
#include "missions/Mission_Guide_and_next_destination_On_mission_based.h"

#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"

namespace missions {

Mission_Guide_and_next_destination_On_mission_based::Mission_Guide_and_next_destination_On_mission_based() {
    bind("next_destiny", &Mission_Guide_and_next_destination_On_mission_based::next_destiny);
}

void Mission_Guide_and_next_destination_On_mission_based::awake() {
    if (!instance) instance.reset(this);
    if (mission_guide) mission_guide_script = mission_guide->get_component<Mission_Guide_panel>();
}

void Mission_Guide_and_next_destination_On_mission_based::next_destiny() {
    if (!mission_guide_script && mission_guide)
        mission_guide_script = mission_guide->get_component<Mission_Guide_panel>();
    if (mission_guide_script) mission_guide_script->guide_text = guide_text;
    if (missions_system) missions_system->set_destination(next_destination);
    if (mission_guide) {
        // Typing starts in the panel's on_enable, so a panel already up must go off and on again
        // to type the new text.
        if (mission_guide->active_self()) mission_guide->set_active(false);
        mission_guide->set_active(true);
    }
    if (next_destination) next_destination->set_active(true);
}

}  // namespace missions
