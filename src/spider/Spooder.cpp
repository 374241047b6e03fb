#include "spider/Spooder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

Spooder::Spooder() {
    bind("dogcome", &Spooder::dogcome);
}

void Spooder::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("DFood")) return;
    set_active(arrow, false);
    set_active(eggs, true);
    if (waitingDog) scene().system<vc::TweenSystem>().pop_up(*waitingDog, 0.5f);
    invoke("dogcome", 2.0f);
}

void Spooder::dogcome() {
    if (waitingDog) scene().system<vc::TweenSystem>().shrink(*waitingDog, 0.5f);
    set_active(dog, true);
}

}  // namespace spider
