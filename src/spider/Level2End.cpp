/*
 * Plays a timed chain started by a collider tagged "Player" entering the trigger: on_trigger_enter
 * schedules NextD, which schedules goToNext.
 */
#include "spider/Level2End.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

Level2End::Level2End() {
    bind("NextD", &Level2End::NextD);
    bind("goToNext", &Level2End::goToNext);
}

void Level2End::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    activate(controls, false);
    activate(robot, true);
    activate(camguy, true);
    play(guy1anim, "Happy");
    activate(_D1, true);
    invoke("NextD", 5.0f);
}

void Level2End::NextD() {
    activate(_D2, true);
    invoke("goToNext", 4.0f);
}

void Level2End::goToNext() {
    activate(robot, false);
    activate(camguy, false);
    // Reached 5 + 4 = 9 seconds after the entry. `Level2` is a scene object here, not the class of
    // that name.
    activate(Level2, false);
    activate(Level3, true);
}

}  // namespace spider
