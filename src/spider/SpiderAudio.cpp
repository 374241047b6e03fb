#include "spider/SpiderAudio.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

SpiderAudio::SpiderAudio() {
    bind("spDeath", &SpiderAudio::spDeath);
    bind("spwalk", &SpiderAudio::spwalk);
    bind("spwalkoff", &SpiderAudio::spwalkoff);
    bind("spidle", &SpiderAudio::spidle);
    bind("spscream", &SpiderAudio::spscream);
    bind("spscreamoff", &SpiderAudio::spscreamoff);
}

// The engine reports the first step of a stay as the entry: both apply the stay's row, so a
// touch of a single physics step counts. Each step of the stay schedules the death again, and
// nothing ever cancels one.
void SpiderAudio::on_trigger_enter(vc::Collider& other) {
    on_trigger_stay(other);
}

void SpiderAudio::on_trigger_stay(vc::Collider& other) {
    const vc::GameObject& o = other.game_object();
    if (o.compare_tag("warning")) {
        activate(warning, true);
        engine().log().write("farming");
        invoke("spDeath", kDeathDelay);
    } else if (o.compare_tag("safeZone")) {
        activate(warning, false);
        activate(detect, false);
    }
}

void SpiderAudio::on_trigger_exit(vc::Collider& other) {
    if (!other.game_object().compare_tag("safeZone")) return;
    activate(warning, true);
    activate(detect, true);
}

void SpiderAudio::spDeath() {
    play(sani, "Sdeath");
    enable(scream, true);
    activate(warning, false);
}

void SpiderAudio::spwalk() {
    enable(walk, true);
}
void SpiderAudio::spwalkoff() {
    enable(walk, false);
}

void SpiderAudio::spidle() {
    enable(idle, true);
    enable(walk, false);
}

void SpiderAudio::spscream() {
    enable(scream, true);
}
void SpiderAudio::spscreamoff() {
    enable(scream, false);
}

}  // namespace spider
