/*
 * Keeps `count` by adding one for each entering volume with the car tag and taking one off for
 * each that leaves, and rewrites the label after both. The entry that brings it to `kCarsWanted`
 * sets `completed_`, tells the mission and destroys the label; from then on both callbacks return
 * at once.
 */
#include "missions/Car_Trigger_stay_mission_based.h"

#include "city/main_car_ai_script.h"
#include "foundation/GameTags.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RichLabel.h"

namespace missions {

void Car_Trigger_stay_mission_based::awake() {
    if (vc::RichLabel* label = steal_car_text.get()) {
        label->text = "Steal 5 cars & leave those to destiny\nSteal Cars : 5 / " + std::to_string(count);
        label->game_object().set_active(true);
    }
}

// The goal comes first, so two cars read "5 / 2". This also drops the instruction line that
// `awake` put above the count.
void Car_Trigger_stay_mission_based::show_count() {
    if (vc::RichLabel* label = steal_car_text.get()) label->text = "Steal Cars : 5 / " + std::to_string(count);
}

void Car_Trigger_stay_mission_based::on_trigger_enter(vc::Collider& other) {
    if (completed_ || !other.game_object().compare_tag(foundation::tags::kAiCars)) return;
    ++count;
    if (vc::RichLabel* label = steal_car_text.get()) label->game_object().set_active(true);
    if (city::main_car_ai_script* car = city::car_of_volume(other.game_object())) {
        // The counted car's sensor goes off here, and `on_trigger_exit` does not switch it back
        // on.
        if (car->Sensor_collider) car->Sensor_collider->set_active(false);
    }
    show_count();
    if (count >= kCarsWanted) {
        // Once only: a sixth car must not complete the next mission of the chain.
        completed_ = true;
        if (mission_system) mission_system->Mission_Complete();
        if (vc::RichLabel* label = steal_car_text.get()) scene().destroy(label->game_object());
    }
}

void Car_Trigger_stay_mission_based::on_trigger_exit(vc::Collider& other) {
    if (completed_ || !other.game_object().compare_tag(foundation::tags::kAiCars)) return;
    --count;
    show_count();
}

}  // namespace missions
