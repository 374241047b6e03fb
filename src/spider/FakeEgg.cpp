/*
 * Drives the trap through two trigger contacts of the egg, first with the player and then with the
 * boy. The second contact starts a chain in which runstart() schedules backTo().
 */
#include "spider/FakeEgg.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "spider/SceneSteps.h"

namespace spider {

FakeEgg::FakeEgg() {
    bind("runstart", &FakeEgg::runstart);
    bind("backTo", &FakeEgg::backTo);
}

void FakeEgg::on_trigger_enter(vc::Collider& other) {
    const vc::GameObject& o = other.game_object();
    if (o.compare_tag("Player")) {
        if (body) {
            // Gravity does not move a kinematic body, so both settings must change for the egg to
            // fall.
            body->set_is_kinematic(false);
            body->set_use_gravity(true);
        }
        activate(ui, false);
        activate(mCam, false);
        activate(boycam, true);
    } else if (o.compare_tag("Boy")) {
        activate(particle, true);
        play(anim, "Scared");
        activate(ui, false);
        activate(boycam, false);
        activate(hitcam, true);
        // The chain takes 2.5 + 1 = 3.5 seconds from the hit until backTo() restores the screen
        // and main view.
        invoke("runstart", 2.5f);
    }
}

void FakeEgg::runstart() {
    activate(boycam, false);
    activate(hitcam, false);
    start_path(boyS);
    play(anim, "TTB_run");
    invoke("backTo", 1.0f);
}

void FakeEgg::backTo() {
    activate(ui, true);
    activate(mCam, true);
}

}  // namespace spider
