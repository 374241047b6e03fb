/*
 * Sets free play going in one pass at creation, then takes the banner away through a delayed off()
 * bound by name.
 */
#include "spider/FreeMode.h"

#include "platform/core/GameObject.h"
#include "spider/SceneSteps.h"

namespace spider {

FreeMode::FreeMode() {
    bind("off", &FreeMode::off);
}

void FreeMode::awake() {
    activate(map, true);
    start_path(girl);
    start_path(woman);
    start_path(boy);
    play(larki, "F_walk");
    play(larka, "M_walk");
    play(aunti, "F_walk");
    pop_up(scene(), freemodde, 0.5f);
    // The 6 seconds count from creation, so they include the banner's pop-up.
    invoke("off", 6.0f);
}

void FreeMode::off() {
    shrink(scene(), freemodde, 0.5f);
}

}  // namespace spider
