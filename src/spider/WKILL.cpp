/*
 * Gives Catcher its settings and its attack: turn hitter towards the player, if set, then play the
 * swing.
 */
#include "spider/WKILL.h"

#include "platform/core/GameObject.h"
#include "spider/SceneSteps.h"

namespace spider {

WKILL::WKILL() : Catcher({1.5f, 3.0f, 0.2f, "lost"}) {}

void WKILL::attack() {
    if (player) face(hitter, player->transform().position());
    play(animator, "Standing Torch Melee Attack 05");
}

}  // namespace spider
