/*
 * Supplies the visible side of a catch to the Catcher base, turning this object to the spider
 * before the attack state is played.
 */
#include "spider/NPC.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "spider/SceneSteps.h"

namespace spider {

NPC::NPC() : Catcher({1.0f, 1.5f, 0.5f, "lostLevel"}) {}

void NPC::attack() {
    activate(spoon, true);
    activate(dadAttack, true);
    if (spider) face(vc::Weak<vc::GameObject>(&game_object()), spider->transform().position());
    enable(came, false);
    play(anim, "Attack");
}

}  // namespace spider
