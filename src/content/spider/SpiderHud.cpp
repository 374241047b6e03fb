/*
 * Builds the player spider's screen and hooks it up in both directions. The controller and the web
 * line get links to their bars, labels and offer panels, and the buttons of the offers call back
 * into them by operation name. It needs a finished player, since both components are dereferenced
 * unchecked. The canvas is left active; whoever wants it hidden at the start must switch it off
 * afterwards.
 */
#include "content/spider/SpiderHud.h"

#include <string>

#include "content/spider/RewardOffer.h"
#include "content/spider/SpiderPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/SpiderController.h"
#include "spider/WebShooting.h"

namespace content::spider {

namespace {

using vc::UiBuilder;
namespace anchor = vc::ui_anchor;

// Makes a bar and puts the slider on the bar's own front image, which is also its fill, so
// changing the slider's value moves the image.
vc::Slider& bar(vc::GameObject& parent, const std::string& name, const vc::Vec2& position, const vc::Color& fill,
                const std::string& caption) {
    vc::Image& front = UiBuilder::bar(parent, name, anchor::kTopLeft, vc::Vec2(300.0f, 20.0f), position, fill,
                                      vc::Color{0.08f, 0.08f, 0.08f, 0.7f});
    vc::GameObject& o = front.game_object();
    auto& slider = o.add_component<vc::Slider>();
    // Energy is counted from 0 to 100. The range is set before the value, so the starting 100
    // means full.
    slider.min_value = 0.0f;
    slider.max_value = 100.0f;
    slider.interactable = false;  // a bar to read, not to drag
    slider.fill.reset(&front);
    // Set quietly, so that filling the bar at the start does not reach listeners as a change.
    slider.set_value_without_notify(100.0f);
    // The caption starts 310 to the right of the bar's position: the bar's width of 300 and a gap
    // of 10.
    UiBuilder::label(parent, name + "Caption", anchor::kTopLeft, vc::Vec2(140.0f, 24.0f),
                     position + vc::Vec2(310.0f, 0.0f), caption, 20.0f)
        .alignment = vc::TextAlign::MiddleLeft;
    return slider;
}

// The two answers take different ways: "Watch a video" goes to the RewardOffer, which holds the
// target and the name of the reward operation, while "No thanks" calls the target directly. The
// panel is switched off once complete, and the caller keeps the link through which it can be
// opened.
vc::GameObject& offer(vc::Scene& scene, vc::GameObject& canvas, const std::string& name, const std::string& title,
                      vc::Component& target, const std::string& reward_op, const std::string& cross_op) {
    vc::UiElement& panel = UiBuilder::stretched(canvas, name);
    panel.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.6f};
    UiBuilder::label(panel.game_object(), name + "Title", anchor::kCenter, vc::Vec2(800.0f, 80.0f),
                     vc::Vec2(0.0f, 120.0f), title, 44.0f);
    auto& reward = panel.game_object().add_component<RewardOffer>();
    reward.target.reset(&target);
    reward.operation = reward_op;
    vc::Button& watch =
        UiBuilder::button(panel.game_object(), name + "Watch", anchor::kCenter, vc::Vec2(300.0f, 70.0f),
                          vc::Vec2(-170.0f, -30.0f), "Watch a video", vc::Color{0.15f, 0.55f, 0.3f, 1.0f});
    watch.on_click.add(reward, "watch");
    vc::Button& no = UiBuilder::button(panel.game_object(), name + "Cross", anchor::kCenter, vc::Vec2(300.0f, 70.0f),
                                       vc::Vec2(170.0f, -30.0f), "No thanks", vc::Color{0.45f, 0.2f, 0.2f, 1.0f});
    no.on_click.add(target, cross_op);
    (void)scene;
    panel.game_object().set_active(false);
    return panel.game_object();
}

}  // namespace

void build_spider_hud(vc::Scene& scene, PlayerSpider& player) {
    vc::GameObject& canvas = scene.create_object("SpiderHUD");
    canvas.add_component<vc::Canvas>();
    ::spider::SpiderController& c = *player.controller;
    ::spider::WebShooting& web = *player.web;

    // The controller owns the stamina bar and the web line its own bar, though both fields are
    // called mana. The rows are 30 apart: 20 of bar and 10 of space.
    c.mana.reset(&bar(canvas, "StaminaBar", vc::Vec2(24.0f, -24.0f), vc::Color{0.25f, 0.65f, 0.95f, 1.0f}, "Stamina"));
    web.mana.reset(&bar(canvas, "WebBar", vc::Vec2(24.0f, -54.0f), vc::Color{0.9f, 0.9f, 0.95f, 1.0f}, "Web"));

    vc::RichLabel& balance = UiBuilder::rich_label(canvas, "Balance", anchor::kTopRight, vc::Vec2(240.0f, 44.0f),
                                                   vc::Vec2(-24.0f, -20.0f), "$0", 34.0f);
    balance.alignment = vc::TextAlign::MiddleRight;
    balance.color = vc::Color{1.0f, 0.85f, 0.3f, 1.0f};
    c.total_score_gameplay.reset(&balance);
    // Three notices stacked under the balance at y -66, -98 and -130; the step of 32 is the
    // label's height, so they never overlap. They start hidden and enter the controller's list
    // from top to bottom.
    for (int i = 0; i < 3; ++i) {
        vc::Label& notice = UiBuilder::label(canvas, "MoneyInformer" + std::to_string(i + 1), anchor::kTopRight,
                                             vc::Vec2(200.0f, 32.0f),
                                             vc::Vec2(-24.0f, -66.0f - 32.0f * static_cast<float>(i)), "+20$", 26.0f);
        notice.alignment = vc::TextAlign::MiddleRight;
        notice.color = vc::Color{0.35f, 0.95f, 0.35f, 1.0f};
        notice.game_object().set_active(false);
        c.money_informer_text.emplace_back(&notice.game_object());
    }
    vc::Label& hints = UiBuilder::label(
        canvas, "Hints", anchor::kBottom, vc::Vec2(1100.0f, 28.0f), vc::Vec2(0.0f, 10.0f),
        "WASD / stick: walk   Shift / Run: run   Space: let go   Ctrl / Fire: web   Tab: the other spider", 20.0f);
    hints.color = vc::Color{1.0f, 1.0f, 1.0f, 0.75f};

    // Both offers use the same operation names, and only the target differs: the controller here,
    // the web line below. Each must bind "addMana" and "cross_stamina" itself.
    c.stamina_reward_panel.reset(
        &offer(scene, canvas, "StaminaRewardPanel", "Out of stamina", c, "addMana", "cross_stamina"));
    web.stamina_reward_panel.reset(
        &offer(scene, canvas, "WebRewardPanel", "Out of web", web, "addMana", "cross_stamina"));

    // On a touch screen: the stick, "Run" and "Fire" (the web); the hero's other buttons are not
    // in this mode.
    auto& touch = scene.system<vc::TouchControls>();
    // Hidden by name, so the controls not listed keep the visibility they had.
    for (const char* name : {"Jump", "Fly", "Football", "Car"}) touch.set_visible(name, false);
}

}  // namespace content::spider
