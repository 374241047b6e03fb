/*
 * Plays a timed chain that starts when a collider tagged "Player" enters the trigger. Each step
 * schedules the next by name: on_trigger_enter, NextD, goToNext, then missionS, which hands
 * control back and deactivates this object. With the default `wait` of 2, missionS comes 5 + 4 + 2
 * = 11 seconds after the entry.
 */
#include "spider/GuyoneTherapy.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

GuyoneTherapy::GuyoneTherapy() {
    // invoke refers to the steps by these names, so renaming one means changing both places.
    bind("NextD", &GuyoneTherapy::NextD);
    bind("goToNext", &GuyoneTherapy::goToNext);
    bind("missionS", &GuyoneTherapy::missionS);
}

void GuyoneTherapy::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    activate(controls, false);
    activate(robot, true);
    activate(camguy, true);
    play(guy1anim, "Sad Idle");
    activate(_D1, true);
    invoke("NextD", 5.0f);
}

void GuyoneTherapy::NextD() {
    enable(source, false);
    activate(_D2, true);
    invoke("goToNext", 4.0f);
}

void GuyoneTherapy::goToNext() {
    activate(NextCam, true);
    activate(robot, false);
    activate(camguy, false);
    invoke("missionS", wait);
}

void GuyoneTherapy::missionS() {
    activate(NextCam, false);
    activate(controls, true);
    activate(NextPointe, true);
    activate(NextInstruction, true);
    activate(NextPoint, true);
    activate(oldpoint, false);
    // Left to the end, when no further step remains to be scheduled.
    game_object().set_active(false);
}

}  // namespace spider
