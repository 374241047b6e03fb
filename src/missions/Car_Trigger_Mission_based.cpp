/*
 * Sorts what enters by tag and sends both accepted cases, a driven car and the hero on foot, to
 * `arrive`. That shows the next step, posts the guide text if the step is a dialogue, moves the
 * mission's destination and finally switches the trigger off.
 */
#include "missions/Car_Trigger_Mission_based.h"

#include "city/main_car_ai_script.h"
#include "foundation/GameTags.h"
#include "missions/Generic_Dialogues.h"
#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace missions {

void Car_Trigger_Mission_based::on_trigger_enter(vc::Collider& other) {
    vc::GameObject& who = other.game_object();
    if (who.compare_tag(foundation::tags::kAiCars)) {
        // The car's script sits two levels above its body volume.
        city::main_car_ai_script* car = city::car_of_volume(who);
        // A volume without a car script, or a car the hero is not driving, leaves the trigger
        // armed.
        if (!car || !car->check_player) return;
        arrive(false);
    } else if (who.compare_tag(foundation::tags::kPlayer)) {
        arrive(true);
    }
}

void Car_Trigger_Mission_based::arrive(bool on_foot) {
    if (Next_destiny) {
        Next_destiny->set_active(true);
        if (Next_destiny->get_component<Generic_Dialogues>() && mission_guide) {
            auto* panel = mission_guide->get_component<Mission_Guide_panel>();
            std::string text = guide_text;
            // The fixed line replaces this trigger's text only on foot and only while the panel's
            // own text is empty; it must be chosen before `show_on` is called.
            if (on_foot && panel && panel->guide_text.empty()) text = kGoToTheMan;
            Mission_Guide_panel::show_on(mission_guide, text);
        }
    }
    if (mission) mission->set_destination(Next_destiny);
    game_object().set_active(false);
}

}  // namespace missions
