/*
 * Supplies the boy's catch rules and the attack that Catcher::update() runs on each catching
 * frame.
 */
#include "spider/Boy.h"

#include "platform/core/GameObject.h"
#include "spider/SceneSteps.h"

namespace spider {

Boy::Boy() : Catcher({1.5f, 3.0f, 0.5f, "gameLost"}) {}

void Boy::attack() {
    if (player) face(boy, player->transform().position());
    play(boyA, "Standing Torch Melee Attack 05");
}

}  // namespace spider
