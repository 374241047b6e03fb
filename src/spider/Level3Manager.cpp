/*
 * When a collider tagged "Eg" enters the trigger, passes `egg` on to deliver, pops up the panel
 * and stores the completion flag.
 */
#include "spider/Level3Manager.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void Level3Manager::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Eg")) return;
    if (egg) {
        switch_volume_off(*egg);
        deliver(*egg, player.get(), box.get());
    }
    // Outside the test on `egg`, so the panel and the flag still follow when that reference is
    // empty.
    if (levelcomplete) scene().system<vc::TweenSystem>().pop_up(*levelcomplete, 0.5f);
    Save_Playerpref::Save_string(foundation::keys::kLevel3End, level3End);
}

}  // namespace spider
