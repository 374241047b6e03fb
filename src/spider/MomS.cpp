/*
 * Adds talk stops to the Catcher base: a marker's trigger pauses the path, plays a talk state and
 * schedules the return to walking. The attack override supplies the animation of a catch.
 */
#include "spider/MomS.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

MomS::MomS() : Catcher({1.5f, 1.5f, 0.3f, "gameLost"}) {
    bind("walkaGain", &MomS::walkaGain);
}

void MomS::attack() {
    play(anim, "AttackF");
}

void MomS::on_trigger_enter(vc::Collider& other) {
    const vc::GameObject& o = other.game_object();
    if (o.compare_tag("P1")) {
        talk("F_talk2");
    } else if (o.compare_tag("P2")) {
        talk("F_talk1");
    }
}

void MomS::talk(const char* state) {
    engine().log().write("yo");
    // The pause and the delayed walkaGain use the same 4 seconds, so the path and the walk
    // animation pick up together.
    if (momS) momS->pause(4.0f);
    play(anim, state);
    invoke("walkaGain", 4.0f);
}

void MomS::walkaGain() {
    if (momS) momS->resume();
    play(anim, "F_walk");
}

}  // namespace spider
