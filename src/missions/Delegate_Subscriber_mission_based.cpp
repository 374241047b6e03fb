/*
 * Adds its handler to the class-wide event on enable and takes it out on disable, with the id kept
 * in `handler_`. Each event adds to `deaths_`, and reaching `count_enemy` schedules `complete` by
 * name.
 */
#include "missions/Delegate_Subscriber_mission_based.h"

#include "hero/Player_Tps_Controller.h"
#include "missions/Delegate_Creator_mission_based.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace missions {

Delegate_Subscriber_mission_based::Delegate_Subscriber_mission_based() {
    bind("complete", &Delegate_Subscriber_mission_based::complete);
}

void Delegate_Subscriber_mission_based::on_enable() {
    // A second handler would count each death twice, so one is added only while the id is 0.
    if (handler_ == 0)
        handler_ = Delegate_Creator_mission_based::all_enemy_died_event.add([this](int n) { enemy_death(n); });
}

void Delegate_Subscriber_mission_based::on_disable() {
    // The handler holds a bare `this`, so it must not outlive the subscriber.
    Delegate_Creator_mission_based::all_enemy_died_event.remove(handler_);
    handler_ = 0;
}

void Delegate_Subscriber_mission_based::enemy_death(int count) {
    deaths_ += count;
    if (deaths_ >= count_enemy) invoke("complete", 3.0f);
}

void Delegate_Subscriber_mission_based::complete() {
    if (crol) crol->set_active(false);
    if (previouslvl) previouslvl->set_active(false);
    if (ps) ps->player_health = 160.0f;
    if (NewLvl) NewLvl->set_active(true);
    engine().log().write("complete");
}

}  // namespace missions
