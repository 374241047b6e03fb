/*
 * Trigger entries without the tag "L4Egg" are ignored; for the egg, the father's volume is
 * disabled before the egg is handed to the box.
 */
#include "spider/l3Egg.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void l3Egg::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("L4Egg")) return;
    if (dad) dad->set_enabled(false);
    if (!egg) return;
    switch_volume_off(*egg);
    deliver(*egg, player.get(), box.get());
}

}  // namespace spider
