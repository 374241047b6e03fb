/*
 * One touch by the player starts two chained timers, and the lost panel comes up 3.5 seconds after
 * it: 1 to unclewatch and 2.5 more to lostgame.
 */
#include "spider/UncleWatching.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

UncleWatching::UncleWatching() {
    bind("unclewatch", &UncleWatching::unclewatch);
    bind("lostgame", &UncleWatching::lostgame);
}

void UncleWatching::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    // Switched off before the timers start, so this volume cannot start the chain again.
    enable(uncleBox, false);
    activate(particles, true);
    invoke("unclewatch", 1.0f);
}

void UncleWatching::unclewatch() {
    activate(playercam, false);
    activate(unclecam, true);
    pop_up(scene(), unclewa, 0.4f);
    invoke("lostgame", 2.5f);
}

void UncleWatching::lostgame() {
    activate(playercam, true);
    activate(unclecam, false);
    shrink(scene(), unclewa, 0.2f);
    pop_up(scene(), lost, 0.5f);
}

}  // namespace spider
