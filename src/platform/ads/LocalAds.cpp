/*
 * Plays out advertisement requests locally, either by answering at once or through a timed panel.
 * In overlay mode a request opens the panel or restarts its clock, late_update counts it down, and
 * close_overlay removes it and then answers the rewarded requests held in waiting_.
 */
#include "platform/ads/LocalAds.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"

namespace vc {

AdService& ads(Scene& scene) {
    return scene.system<LocalAds>();
}

void LocalAds::show_interstitial() {
    ++interstitials_shown;
    if (presentation == AdPresentation::Overlay) open_overlay(false);
}

void LocalAds::show_rewarded_video(std::function<void(bool)> on_complete) {
    ++rewarded_videos_shown;
    if (presentation == AdPresentation::Immediate) {
        if (on_complete) on_complete(true);
        return;
    }
    waiting_.push_back(std::move(on_complete));
    open_overlay(true);
}

void LocalAds::open_overlay(bool rewarded) {
    // Set before the test below, so a request made while a panel is up starts the full time again.
    remaining_ = overlay_seconds;
    if (overlay_) return;  // one panel at a time; a second request extends it
    GameObject& root = scene().create_object("AdvertisementOverlay");
    Canvas& canvas = root.add_component<Canvas>();
    canvas.sort_order = 10000;
    UiElement& panel = UiBuilder::stretched(root, "AdvertisementPanel");
    panel.game_object().add_component<Image>().color = Color{0.05f, 0.05f, 0.08f, 0.97f};
    UiBuilder::label(panel.game_object(), "AdvertisementTitle", Vec2(0.5f), Vec2(900.0f, 120.0f), Vec2(0.0f, 60.0f),
                     "Advertisement", 72.0f);
    UiBuilder::label(panel.game_object(), "AdvertisementNote", Vec2(0.5f), Vec2(900.0f, 60.0f), Vec2(0.0f, -30.0f),
                     rewarded ? "(a stand-in video: the reward follows)" : "(a stand-in: nothing is loaded)", 30.0f);
    countdown_.reset(&UiBuilder::label(panel.game_object(), "AdvertisementCountdown", Vec2(0.5f), Vec2(200.0f, 60.0f),
                                       Vec2(0.0f, -110.0f), "", 36.0f));
    overlay_.reset(&root);
}

void LocalAds::close_overlay() {
    if (GameObject* o = overlay_.get()) scene().destroy(*o);
    // Cleared before the handlers run, so one that asks for another advertisement gets a new
    // panel.
    overlay_.reset();
    countdown_.reset();
    // Completion handlers may show another advertisement; take the list first.
    std::vector<std::function<void(bool)>> done;
    done.swap(waiting_);
    for (auto& fn : done) {
        if (fn) fn(true);
    }
}

void LocalAds::late_update(float) {
    if (!overlay_) return;
    // Real time: advertisements play on while the game's time scale is 0.
    remaining_ -= scene().engine().time().unscaled_delta_time();
    // Rounded up: 1.5 seconds left reads 2, 0.4 reads 1, and 0 shows only once the time is over.
    if (Label* l = countdown_.get()) l->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
    if (remaining_ <= 0.0f) close_overlay();
}

void LocalAds::shutdown() {
    // Handlers still waiting are dropped without being called, so no reward is reported during
    // shutdown.
    waiting_.clear();
    overlay_.reset();
}

}  // namespace vc
