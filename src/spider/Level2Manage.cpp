/*
 * Maps the tag of a body inside the trigger to one row of effects: eggs are put under `spider` and
 * their drop markers shown, while finish tags store a completion flag and open a panel. The rows
 * share hold, carry and pop_up. Since on_trigger_stay repeats during contact, a row has to give
 * the same result when it runs again.
 */
#include "spider/Level2Manage.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

namespace keys = foundation::keys;

void Level2Manage::hold(vc::Weak<vc::GameObject>& egg) {
    // Needs both references; if either is empty the egg keeps its present parent, though the
    // caller's other effects still apply.
    if (egg && spider) egg->transform().set_parent(&spider->transform(), true);
}

void Level2Manage::carry(vc::Weak<vc::GameObject>& egg) {
    hold(egg);
    set_active(pickUP, true);
    set_active(DropUp, false);
}

void Level2Manage::pop_up(vc::Weak<vc::GameObject>& panel) {
    if (!panel) return;
    // The finish rows apply every physics step the spider stays: a pop-up already under way (or
    // done) is left alone, else each step would start it again and the panel would never open.
    auto& tweens = scene().system<vc::TweenSystem>();
    // A scale of exactly 1 counts as already open, so a panel meant to pop up has to start at a
    // different scale.
    if (tweens.is_tweening(*panel) || panel->transform().local_scale() == vc::Vec3(1.0f)) return;
    tweens.pop_up(*panel, 0.4f);
}

void Level2Manage::on_trigger_stay(vc::Collider& other) {
    vc::GameObject& o = other.game_object();
    if (o.compare_tag("Egg")) {
        // Assigned rather than incremented, since this row repeats while contact lasts: `count`
        // tells which egg was touched last, not how many were collected.
        count = 1;
        if (safezone) safezone->set_enabled(true);
        carry(egg1);
        set_active(firstPick, false);
    } else if (o.compare_tag("Egg1")) {
        count = 2;
        if (safezone) safezone->set_enabled(true);
        carry(egg2);
    } else if (o.compare_tag("Egg2")) {
        count = 3;
        if (safezone) safezone->set_enabled(true);
        carry(egg3);
    } else if (o.compare_tag("Eg")) {
        // This row and the next two call hold rather than carry, so pickUP and DropUp keep their
        // state.
        hold(EgG);
        set_active(lvl4drop, true);
    } else if (o.compare_tag("L4Egg")) {
        hold(L4Egg);
        // `l5drop` and `L5drop` are separate fields that differ only in case: this row shows the
        // first, the "L5Egg" row the second.
        set_active(l5drop, true);
    } else if (o.compare_tag("L5Egg")) {
        hold(L5Egg);
        set_active(L5drop, true);
    } else if (o.compare_tag("Level2F")) {
        Save_Playerpref::Save_string(keys::kLevel2End, level2end);
        set_active(finishPoint, false);
        set_active(DropUp, false);
        set_active(pickUP, false);
        pop_up(level2Complete);
    } else if (o.compare_tag("Finish")) {
        pop_up(level4comp);
        Save_Playerpref::Save_string(keys::kLevel4End, level4end);
    } else if (o.compare_tag("Finish1")) {
        // The reference is tested separately at each use, so an empty L5Egg or `l5E` skips only
        // its own part, and the panel and flag still follow.
        if (L5Egg) {
            if (auto* v = L5Egg->get_component<vc::Collider>()) v->set_enabled(false);
        }
        if (l5E) l5E->set_enabled(false);
        if (L5Egg && spider) L5Egg->transform().set_parent(&spider->transform(), false);
        set_active(L5Egg, false);
        set_active(L5drop, true);
        pop_up(level5complete);
        Save_Playerpref::Save_string(keys::kLevel5End, level5end);
    }
}

}  // namespace spider
