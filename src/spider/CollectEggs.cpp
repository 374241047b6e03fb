/*
 * Matches the arriving object's tag to an egg slot, delivers that egg and switches on the next
 * stage.
 */
#include "spider/CollectEggs.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void CollectEggs::on_trigger_enter(vc::Collider& other) {
    vc::GameObject& o = other.game_object();
    vc::Weak<vc::GameObject>* egg = nullptr;
    // Tags run one behind the fields: "Egg" is egg1, "Egg1" is egg2 and "Egg2" is egg3.
    if (o.compare_tag("Egg")) {
        egg = &egg1;
    } else if (o.compare_tag("Egg1")) {
        egg = &egg2;
    } else if (o.compare_tag("Egg2")) {
        egg = &egg3;
    } else {
        return;
    }
    // An empty slot skips only the delivery; the switches below still move the sequence on.
    if (*egg) {
        switch_volume_off(**egg);
        deliver(**egg, player.get(), box.get());
    }
    if (egg == &egg1) set_active(egg2, true);
    if (egg == &egg2) set_active(egg3, true);
    set_active(DropUp, true);
    if (egg == &egg3) set_active(finishPoint, true);
    set_active(pickUP, false);
}

}  // namespace spider
