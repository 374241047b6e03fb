#pragma once
// On the market's preview model: the melee tab's show-reel buttons. Each raises its combo's
// boolean ("Combo1", "Combo2" or "Combo3") and lowers the other two for one second of game time,
// so the model's controller starts that combo once and returns to idle when it ends; `later`
// lowers all three. A second button within the second switches combo, and the first `later`
// still clears all three at its time. The hero's fight events that the combos fire are ignored.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
}

namespace ui {

class Melee_combat_system_market_ui : public vc::Component {
public:
    static constexpr float kShowReelSeconds = 1.0f;

    vc::Weak<vc::Animator> dummy_player_anim;  // the preview model's animation controller

    Melee_combat_system_market_ui();

    void Show_Reel_combo1() { show_reel(1); }
    void Show_Reel_combo2() { show_reel(2); }
    void Show_Reel_combo3() { show_reel(3); }
    void later();

private:
    void show_reel(int combo);
};

}  // namespace ui
