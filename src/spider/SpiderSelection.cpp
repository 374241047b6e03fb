/*
 * Steps a shared index through the skins and sells them against the saved balance. awake restores
 * the stored choice and works out which skins are owned; after that update redraws the balance and
 * the buy button each frame from the record at index, so the click handlers leave that drawing to
 * it. index addresses both spidercam and spBlue, so the two lists must keep the same order and
 * length. Leaving through startGame is a chain of timed steps, each scheduling the next by its
 * bound name.
 */
#include "spider/SpiderSelection.h"

#include <string>

#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"

namespace spider {

namespace {
constexpr float kExitStep = 0.5f;  // seconds between the exit animation's steps, and each move's time
}

SpiderSelection::SpiderSelection() {
    bind("Left_Click", &SpiderSelection::Left_Click);
    bind("Right_Click", &SpiderSelection::Right_Click);
    bind("buyskin", &SpiderSelection::buyskin);
    bind("addScore", &SpiderSelection::addScore);
    bind("startGame", &SpiderSelection::startGame);
    bind("back", &SpiderSelection::back);
    bind("exit_step2", &SpiderSelection::exit_step2);
    bind("exit_step3", &SpiderSelection::exit_step3);
    bind("exit_step4", &SpiderSelection::exit_step4);
    bind("exit_step5", &SpiderSelection::exit_step5);
}

void SpiderSelection::awake() {
    index = Save_Playerpref::Get_Save_int(foundation::keys::kSelectedSP);
    // A stored choice from an older, longer skin list would index past the end.
    if (index < 0 || index >= static_cast<std::int32_t>(spBlue.size())) index = 0;
    // A skin priced 0 is owned from the start and needs no stored entry. The others count as owned
    // once buyskin has saved a non-zero value under their name, so renaming a record loses the
    // purchase.
    for (SpiderBluePrint& b : spBlue) b.UnlockedSpider = b.price == 0 || Save_Playerpref::Get_Save_int(b.Name) != 0;
}

void SpiderSelection::update() {
    getting_score = Money::balance();
    if (total_score_market) total_score_market->text = Money::label_of(getting_score);
    if (spBlue.empty() || !buyButton) return;
    const SpiderBluePrint& b = spBlue[static_cast<std::size_t>(index)];
    vc::GameObject& button = buyButton->game_object();
    if (b.UnlockedSpider) {
        button.set_active(false);
        return;
    }
    button.set_active(true);
    if (auto* caption = button.get_component_in_children<vc::RichLabel>()) {
        caption->text = "Buy-" + std::to_string(b.price);
    }
    // A balance equal to the price is not enough.
    buyButton->interactable = b.price < getting_score;
}

void SpiderSelection::show(std::int32_t next) {
    const auto n = static_cast<std::int32_t>(spidercam.size());
    if (n == 0) return;
    // The old object is switched off before index moves on, since index is the only record of
    // which one is showing.
    if (index >= 0 && index < n && spidercam[static_cast<std::size_t>(index)])
        spidercam[static_cast<std::size_t>(index)]->set_active(false);
    index = next;
    if (spidercam[static_cast<std::size_t>(index)]) spidercam[static_cast<std::size_t>(index)]->set_active(true);
    // Looking at a locked skin leaves the previous stored choice in place; buyskin stores the new
    // one on purchase.
    if (index < static_cast<std::int32_t>(spBlue.size()) && spBlue[static_cast<std::size_t>(index)].UnlockedSpider) {
        Save_Playerpref::Save_int(foundation::keys::kSelectedSP, index);
    }
}

void SpiderSelection::Left_Click() {
    const auto n = static_cast<std::int32_t>(spidercam.size());
    if (n == 0) return;
    // With 4 objects, index 3 goes on to 0; Right_Click runs the same ring the other way, from 0
    // to 3.
    show(index + 1 >= n ? 0 : index + 1);
}

void SpiderSelection::Right_Click() {
    const auto n = static_cast<std::int32_t>(spidercam.size());
    if (n == 0) return;
    show(index == 0 ? n - 1 : index - 1);
}

void SpiderSelection::buyskin() {
    if (spBlue.empty()) return;
    SpiderBluePrint& b = spBlue[static_cast<std::size_t>(index)];
    // The button is usable only for a locked skin the balance exceeds; a call by any other way
    // must not charge twice or drive the balance below zero.
    getting_score = Money::balance();
    if (b.UnlockedSpider || b.price >= getting_score) return;
    Save_Playerpref::Save_int(b.Name, 1);
    Save_Playerpref::Save_int(foundation::keys::kSelectedSP, index);
    b.UnlockedSpider = true;
    // The guard above leaves the balance strictly larger than the price: at 500 and a price of
    // 300, 200 is stored. No result of the video is read, so the sale stands either way.
    getting_score = Money::saturating_sub(getting_score, b.price);
    vc::ads(scene()).show_rewarded_video({});
    Money::set(getting_score);
}

void SpiderSelection::addScore() {
    vc::ads(scene()).show_rewarded_video({});
    // Paid at once, whatever the video does.
    Money::add(kVideoReward);
}

void SpiderSelection::move(vc::Weak<vc::UiElement>& e, float x, float y) {
    if (e) scene().system<vc::TweenSystem>().move_anchored(*e, vc::Vec2(x, y), kExitStep);
}

void SpiderSelection::startGame() {
    vc::ads(scene()).show_interstitial();
    move(left, -528.4f, -173.6f);
    move(right, 515.2f, -173.6f);
    // The steps follow at 0.5, 1, 1.5 and 2 seconds, each starting when the previous moves are due
    // to end, so loading appears 2 seconds after the press.
    invoke("exit_step2", kExitStep);
}

void SpiderSelection::exit_step2() {
    move(score, 1200.0f, 22.0f);
    move(addscore, -1043.7f, 0.0f);
    invoke("exit_step3", kExitStep);
}

void SpiderSelection::exit_step3() {
    move(play, -1043.7f, 0.0f);
    invoke("exit_step4", kExitStep);
}

void SpiderSelection::exit_step4() {
    move(black1, -246.35f, 0.0f);
    move(black2, -727.6f, 0.0f);
    invoke("exit_step5", kExitStep);
}

void SpiderSelection::exit_step5() {
    if (loading) loading->set_active(true);
}

void SpiderSelection::back() {
    vc::ads(scene()).show_interstitial();
    engine().scenes().reload();
}

}  // namespace spider
