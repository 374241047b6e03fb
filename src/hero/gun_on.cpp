/*
 * Works like a group of radio buttons: `press` first closes the other panels and locks their last
 * buttons, then opens its own panel and unlocks that one's button.
 */
#include "hero/gun_on.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

namespace {

// The button is found by its place, so a child added after it would be taken instead. An empty
// panel, or a last child without a button, is left alone.
void last_child_button_usable(const vc::Weak<vc::GameObject>& panel, bool usable) {
    if (!panel || panel->transform().child_count() == 0) return;
    vc::Transform& last = panel->transform().child(panel->transform().child_count() - 1);
    if (auto* b = last.game_object().get_component<vc::Button>()) b->interactable = usable;
}

}  // namespace

gun_on::gun_on() {
    bind("press", &gun_on::press);
}

void gun_on::press() {
    for (const vc::Weak<vc::GameObject>& other : other_gun_details) {
        if (!other) continue;
        other->set_active(false);
        last_child_button_usable(other, false);
    }
    if (gun_detail) gun_detail->set_active(true);
    last_child_button_usable(gun_detail, true);
    // Once the pistol marker is hidden, later presses skip this hand-over.
    if (ui::Tutorial_ingame::tutorial_mode && game_object().name() == "Pistol" && pistol_btn_guidence &&
        pistol_btn_guidence->active_self()) {
        pistol_btn_guidence->set_active(false);
        if (money_guidence) money_guidence->set_active(true);
        if (pistol_buy_guidence) pistol_buy_guidence->set_active(true);
    }
}

}  // namespace hero
