/*
 * Three bound buttons share show_reel, which sets the animator's combo booleans and schedules
 * later to clear them.
 */
#include "ui/Melee_combat_system_market_ui.h"

#include <string>

#include "platform/animation/Animator.h"
#include "ui/PreviewFightEvents.h"

namespace ui {

Melee_combat_system_market_ui::Melee_combat_system_market_ui() {
    bind("Show_Reel_combo1", &Melee_combat_system_market_ui::Show_Reel_combo1);
    bind("Show_Reel_combo2", &Melee_combat_system_market_ui::Show_Reel_combo2);
    bind("Show_Reel_combo3", &Melee_combat_system_market_ui::Show_Reel_combo3);
    bind("later", &Melee_combat_system_market_ui::later);
    bind_ignored_fight_events(*this, PreviewEvents::CombosOnly);
}

void Melee_combat_system_market_ui::show_reel(int combo) {
    if (dummy_player_anim) {
        // All three are written on each press, so no earlier combo stays raised: combo 2 gives
        // false, true, false.
        for (int i = 1; i <= 3; ++i) dummy_player_anim->set_bool("Combo" + std::to_string(i), i == combo);
    }
    invoke("later", kShowReelSeconds);
}

void Melee_combat_system_market_ui::later() {
    // Tested again here, because later is scheduled even without an animator and the model can go
    // away during the delay.
    if (!dummy_player_anim) return;
    for (const char* b : {"Combo1", "Combo2", "Combo3"}) dummy_player_anim->set_bool(b, false);
}

}  // namespace ui
