/*
 * The first enabling schedules the walk by its bound name, and the flag keeps a later switch-off
 * and switch-on from starting the path a second time.
 */
#include "spider/l4Mom.h"

#include "platform/core/GameObject.h"
#include "spider/SceneSteps.h"

namespace spider {

l4Mom::l4Mom() : Catcher({1.5f, 1.5f, 0.3f, "gameLost"}) {
    bind("Fwalk", &l4Mom::Fwalk);
}

void l4Mom::on_enable() {
    if (enabled_before_) return;
    enabled_before_ = true;
    invoke("Fwalk", 20.0f);
}

void l4Mom::Fwalk() {
    start_path(l4momS);
    play(mum, "F_walk");
}

void l4Mom::attack() {
    play(mum, "AttackF");
}

}  // namespace spider
