/*
 * Keeps weblaser on from spWebshooting to shootoff and drains mana meanwhile. When the bar is
 * empty the laser goes off and the reward panel comes up; addMana refills and closes it,
 * cross_stamina only closes it.
 */
#include "spider/WebShooting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace spider {

WebShooting::WebShooting() {
    bind("spWebshooting", &WebShooting::spWebshooting);
    bind("shootoff", &WebShooting::shootoff);
    bind("addMana", &WebShooting::addMana);
    bind("cross_stamina", &WebShooting::cross_stamina);
}

void WebShooting::spWebshooting() {
    if (weblaser) weblaser->set_active(true);
    shooting = true;
}

void WebShooting::shootoff() {
    shooting = false;
    if (weblaser) weblaser->set_active(false);
}

void WebShooting::addMana() {
    if (mana) mana->set_value(mana->value() + 100.0f);
    if (stamina_reward_panel) stamina_reward_panel->set_active(false);
}

void WebShooting::cross_stamina() {
    if (stamina_reward_panel) stamina_reward_panel->set_active(false);
}

void WebShooting::late_update() {
    // Without a mana slider shooting costs nothing.
    if (!shooting || !mana) return;
    // Scaled by frame time: an amount_energy of 10 takes 0.2 in a 0.02 s frame, 10 in a second.
    mana->set_value(mana->value() - amount_energy * time().delta_time());
    if (mana->value() <= 0.0f) {
        if (weblaser) weblaser->set_active(false);
        if (stamina_reward_panel) stamina_reward_panel->set_active(true);
    }
}

}  // namespace spider
