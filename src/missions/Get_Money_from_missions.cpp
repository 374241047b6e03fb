/*
 * Adds money to the balance when the player-tagged object enters, and writes the total returned by
 * Money::add into the cash label if the manager and its label exist.
 */
#include "missions/Get_Money_from_missions.h"

#include "foundation/GameTags.h"
#include "foundation/Money.h"
#include "hero/Cash_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Label.h"

namespace missions {

void Get_Money_from_missions::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    const int balance = Money::add(money);
    if (auto* cash = hero::Cash_Manager::cash.get()) {
        if (vc::Label* label = cash->score_text.get()) label->text = std::to_string(balance);
    }
    // Hidden last, so one pick-up pays once per showing.
    game_object().set_active(false);
}

}  // namespace missions
