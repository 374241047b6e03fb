/*
 * Plays a cut scene off a single touch by the player. The trigger handler starts two timers; tvOFF
 * ends there, while girlreact leads on through girl_walk to controlBack, which returns the UI and
 * playercam.
 */
#include "spider/SwitchOFF.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

SwitchOFF::SwitchOFF() {
    bind("tvOFF", &SwitchOFF::tvOFF);
    bind("girlreact", &SwitchOFF::girlreact);
    bind("girl_walk", &SwitchOFF::girl_walk);
    bind("controlBack", &SwitchOFF::controlBack);
}

void SwitchOFF::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    enable(game_object().get_component<vc::Collider>(), false);  // once only
    slide(scene(), ui, {967.0f, 0.0f}, 0.2f);
    activate(tvcam, true);
    activate(playercam, false);
    activate(guide, false);
    // Both delays count from the touch, so girlreact comes 2 seconds after tvOFF.
    invoke("tvOFF", 1.0f);
    invoke("girlreact", 3.0f);
}

void SwitchOFF::tvOFF() {
    activate(tv, false);
}

void SwitchOFF::girlreact() {
    // playercam stays off through this change of view; only controlBack switches it on again.
    activate(tvcam, false);
    activate(girlcam, true);
    play(girl, "Sit To Stand");
    invoke("girl_walk", 2.0f);
}

void SwitchOFF::girl_walk() {
    pop_up(scene(), ins, 0.2f);
    start_path(girlw);
    play(girl, "F_walk");
    invoke("controlBack", 2.5f);
}

void SwitchOFF::controlBack() {
    slide(scene(), ui, {0.0f, 0.0f}, 0.2f);
    shrink(scene(), ins, 0.2f);
    activate(girlcam, false);
    activate(playercam, true);
}

}  // namespace spider
