/*
 * Plays the arrival as a chain of delayed calls looked up by their bound names. The trigger
 * schedules state and boystate, and boystate schedules boywalk, so the steps fall 1, 3 and 6
 * seconds after the stop is reached. The instruction runs in a coroutine of its own, which the
 * trigger does not cancel.
 */
#include "spider/PassengerCar.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"
#include "spider/Spinner.h"

namespace spider {

PassengerCar::PassengerCar() {
    bind("state", &PassengerCar::state);
    bind("boystate", &PassengerCar::boystate);
    bind("boywalk", &PassengerCar::boywalk);
}

void PassengerCar::awake() {
    start_routine(show_instruction());
}

vc::Routine PassengerCar::show_instruction() {
    co_await vc::wait_seconds(2.0f);
    activate(Instruction, true);
    co_await vc::wait_seconds(6.5f);
    activate(Instruction, false);
}

void PassengerCar::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Change1")) return;
    for (auto* w : {&w1, &w2, &w3, &w4}) enable(*w, false);
    activate(particles, false);
    enable(car, false);
    invoke("state", 1.0f);
    // The new view comes on at once while cam1S goes off a second later in state, so both are
    // active in between.
    activate(camera2, true);
    invoke("boystate", 3.0f);
}

void PassengerCar::state() {
    activate(cam1S, false);
}

void PassengerCar::boystate() {
    activate(BS, true);
    invoke("boywalk", 3.0f);
}

void PassengerCar::boywalk() {
    activate(bBlack, true);
    start_path(sM);
    play(bAnim, "Bwalk");
}

}  // namespace spider
