/*
 * Pairs a trigger that stops the game's clock with a button handler that starts it again.
 */
#include "ui/small_tutorial.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace ui {

small_tutorial::small_tutorial() {
    bind("off_tutorial", &small_tutorial::off_tutorial);
}

void small_tutorial::on_trigger_enter(vc::Collider& other) {
    // Other colliders pass through without pausing anything.
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    time().set_time_scale(0.0f);
    if (small_tutorial_panel) small_tutorial_panel->set_active(true);
}

void small_tutorial::off_tutorial() {
    // Sets normal speed outright, whatever the scale was before the tip.
    time().set_time_scale(1.0f);
    if (small_tutorial_panel) small_tutorial_panel->set_active(false);
    game_object().set_active(false);
}

}  // namespace ui
