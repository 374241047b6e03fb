/*
 * Runs the story as timed steps set off by the tag of the touched volume. Missions 2 to 4 open by
 * sliding the bars in, hiding the controls and switching ccam off; their later steps swap panels
 * and scene objects, and the last one slides the bars out and gives the controls and ccam back.
 * Missions 2 and 3 are chains in which each step schedules the next, while Mission4 schedules its
 * four steps at once. The pause menu methods stand apart from these steps.
 */
#include "spider/Spooder.h"

#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "spider/SceneSteps.h"

namespace spider {

// invoke names its step by these strings, so a renamed step needs its binding and its invoke calls
// changed together.
Spooder::Spooder() {
    bind("dogcome", &Spooder::dogcome);
    bind("caDa", &Spooder::caDa);
    bind("level1start", &Spooder::level1start);
    bind("caMo", &Spooder::caMo);
    bind("pointHide", &Spooder::pointHide);
    bind("level2Start", &Spooder::level2Start);
    bind("Ssecond", &Spooder::Ssecond);
    bind("Tthird", &Spooder::Tthird);
    bind("fFourth", &Spooder::fFourth);
    bind("mission4Start", &Spooder::mission4Start);
    bind("pauseGame", &Spooder::pauseGame);
    bind("resume", &Spooder::resume);
    bind("Restart", &Spooder::Restart);
    bind("home", &Spooder::home);
}

void Spooder::bars_in() {
    slide(scene(), bl1, {0.0f, -15.0f}, 0.5f);
    slide(scene(), bl2, {0.0f, 7.0f}, 0.5f);
    // bars_out does not bring the controls back; each mission's closing step does that itself.
    activate(controls, false);
}

void Spooder::bars_out() {
    slide(scene(), bl1, {0.0f, 56.0f}, 0.5f);
    slide(scene(), bl2, {0.0f, -82.0f}, 0.5f);
}

void Spooder::on_trigger_enter(vc::Collider& other) {
    const vc::GameObject& o = other.game_object();
    if (o.compare_tag("safeZone")) on_trigger_stay(other);  // the first step of the stay
    if (o.compare_tag("Mission1")) {
        pop_up(scene(), instruction1, 0.5f);
    } else if (o.compare_tag("DFood")) {
        activate(arrow, false);
        activate(eggs, true);
        pop_up(scene(), waitingDog, 0.5f);
        invoke("dogcome", 2.0f);
    } else if (o.compare_tag("Mission2")) {
        activate(level1point, false);
        bars_in();
        activate(dadca, true);
        activate(arrow, false);
        enable(ccam, false);
        // Play resumes 7 seconds after the touch: 4 to caDa and 3 more from there to level1start.
        invoke("caDa", 4.0f);
    } else if (o.compare_tag("Mission3")) {
        bars_in();
        activate(momca, true);
        activate(pickUpfirst, true);
        activate(arrow1, false);
        enable(ccam, false);
        activate(levelpoint, false);
        // 5 seconds to caMo, 3 more to pointHide and 5 more to level2Start make 13 seconds without
        // controls.
        invoke("caMo", 5.0f);
    } else if (o.compare_tag("Mission4")) {
        activate(arrow3, false);
        activate(startP, false);
        bars_in();
        enable(ccam, false);
        activate(first, true);
        // All four delays count from the touch, not from each other, so the steps run 3 seconds
        // apart and changing one delay does not shift the rest.
        invoke("Ssecond", 3.0f);
        invoke("Tthird", 6.0f);
        invoke("fFourth", 9.0f);
        invoke("mission4Start", 12.0f);
    }
}

// The indicator: on while the spider stays in a safe zone, off once it leaves a warning zone.
void Spooder::on_trigger_stay(vc::Collider& other) {
    if (other.game_object().compare_tag("safeZone")) activate(warning, true);
}

void Spooder::on_trigger_exit(vc::Collider& other) {
    if (other.game_object().compare_tag("warning")) activate(warning, false);
}

void Spooder::dogcome() {
    shrink(scene(), waitingDog, 0.5f);
    activate(dog, true);
}

void Spooder::caDa() {
    // foodD and instruction2 stay up for the 3 seconds until level1start takes them away.
    activate(foodD, true);
    pop_up(scene(), instruction2, 0.3f);
    activate(dadca, false);
    activate(arrow, true);
    invoke("level1start", 3.0f);
}

void Spooder::level1start() {
    bars_out();
    activate(controls, true);
    activate(foodD, false);
    shrink(scene(), instruction2, 0.3f);
    enable(ccam, true);
}

void Spooder::caMo() {
    pop_up(scene(), instuction3, 0.3f);
    activate(momca, false);
    activate(pickup, true);
    invoke("pointHide", 3.0f);
}

void Spooder::pointHide() {
    shrink(scene(), instuction3, 0.3f);
    pop_up(scene(), instuciton3_1, 0.3f);
    activate(pickup, false);
    activate(hidepoint, true);
    invoke("level2Start", 5.0f);
}

void Spooder::level2Start() {
    bars_out();
    activate(controls, true);
    activate(pickup, false);
    shrink(scene(), instuciton3_1, 0.3f);
    enable(ccam, true);
}

void Spooder::Ssecond() {
    activate(second, true);
    activate(first, false);
    activate(arrow4, true);
}

void Spooder::Tthird() {
    activate(arrow4, false);
    activate(third, true);
    activate(second, false);
    // Ssecond has already switched first off; repeating it leaves third as the only one of the
    // three showing, whatever ran before.
    activate(first, false);
}

void Spooder::fFourth() {
    activate(arrow4, false);
    pop_up(scene(), instruction3, 0.3f);
    activate(third, false);
    activate(second, false);
    activate(first, false);
    activate(fourth, true);
}

void Spooder::mission4Start() {
    bars_out();
    activate(controls, true);
    activate(fourth, false);
    shrink(scene(), instruction3, 0.3f);
    enable(ccam, true);
}

// The game keeps running behind the pause panel.
void Spooder::pauseGame() {
    vc::ads(scene()).show_interstitial();
    pop_up(scene(), pause, 0.4f);
}

void Spooder::resume() {
    // pauseGame leaves the time scale alone; this sets it to 1 whatever else may have changed it.
    time().set_time_scale(1.0f);
    shrink(scene(), pause, 0.4f);
}

void Spooder::Restart() {
    vc::ads(scene()).show_interstitial();
    time().set_time_scale(1.0f);
    engine().scenes().reload();
}

void Spooder::home() {
    vc::ads(scene()).show_interstitial();
    time().set_time_scale(1.0f);
    engine().scenes().load(kHomeScene);
}

}  // namespace spider
