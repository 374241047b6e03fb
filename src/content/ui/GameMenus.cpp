/*
 * Builds the pause and settings screens on one canvas and puts a single UI_Manager on the canvas
 * root to run them. The buttons hold no logic of their own: a click runs a named operation on the
 * manager, so the strings here must match the operation names it offers. In return the builder
 * fills the manager's references to the panels and labels, through which they are reached later.
 * Both panels start hidden, and child order matters, because a later child lies over an earlier
 * one.
 */
#include "content/ui/GameMenus.h"

#include <string>

#include "content/city/CityValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "ui/UI_Manager.h"

namespace content::ui {

namespace {

using vc::UiBuilder;
namespace anchor = vc::ui_anchor;

const vc::Color kButton{0.15f, 0.45f, 0.85f, 1.0f};

vc::Button& button(vc::GameObject& parent, ::ui::UI_Manager& m, const std::string& name, const vc::Vec2& at,
                   const std::string& caption, const std::string& operation,
                   const vc::Vec2& size = vc::Vec2{300.0f, 64.0f}) {
    vc::Button& b = UiBuilder::button(parent, name, anchor::kCenter, size, at, caption, kButton);
    // The operation is given by name, so a misspelt one is not caught when this is compiled.
    b.on_click.add(m, operation);
    return b;
}

// A full-screen dimmed panel with a title, hidden until its button shows it.
vc::GameObject& panel(vc::GameObject& parent, const std::string& name, const std::string& title) {
    // The panel stretches over its whole parent, while its title and buttons are placed from the
    // centre, so the layout keeps its shape at other screen sizes.
    vc::GameObject& p = UiBuilder::stretched(parent, name).game_object();
    p.add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.7f};
    UiBuilder::label(p, name + "Title", anchor::kCenter, vc::Vec2{800.0f, 80.0f}, vc::Vec2{0.0f, 250.0f}, title, 48.0f);
    p.set_active(false);
    return p;
}

}  // namespace

::ui::UI_Manager& build_game_menus(vc::Scene& scene, const content::city::CityValues& values,
                                   vc::GameObject* player_cam) {
    // Above the hero's HUD, so the panels cover its controls.
    vc::Canvas& canvas = UiBuilder::canvas(scene, "GameMenus", 10);
    vc::GameObject& root = canvas.game_object();
    auto& m = root.add_component<::ui::UI_Manager>();
    // Without a camera object the manager's reference stays empty.
    if (player_cam) m.player_cam.reset(player_cam->get_component<vc::Camera>());
    // Presets are matched by index, so `values.presets` needs at least as many entries as the
    // manager's array, in the same order.
    for (std::size_t i = 0; i < m.quality_presets.size(); ++i) {
        const auto& p = values.presets[i];
        m.quality_presets[i] = ::ui::QualityPreset{p.cars, p.human, p.radius_for_creating_ai_cars,
                                                   p.radius_for_creating_ai_humans, p.draw_distance};
    }

    // On the gameplay screen: the pause button and the offer the pause panel last drew.
    UiBuilder::button(root, "PauseButton", anchor::kTop, vc::Vec2{140.0f, 56.0f}, vc::Vec2{0.0f, -16.0f}, "Pause",
                      kButton)
        .on_click.add(m, "pause_panel");
    m.text_mesh_reward_money_decide_text_gameplay.reset(&UiBuilder::rich_label(
        root, "OfferGameplay", anchor::kTop, vc::Vec2{200.0f, 34.0f}, vc::Vec2{0.0f, -78.0f}, "", 26.0f));

    vc::GameObject& pause = panel(root, "PausePanel", "Paused");
    m.pausepanel.reset(&pause);
    m.total_score_pausepanel.reset(&UiBuilder::rich_label(
        pause, "PauseBalance", anchor::kCenter, vc::Vec2{400.0f, 50.0f}, vc::Vec2{0.0f, 180.0f}, "$0", 36.0f));
    m.text_mesh_reward_money_decide_text_pause.reset(&UiBuilder::rich_label(
        pause, "PauseOffer", anchor::kCenter, vc::Vec2{200.0f, 44.0f}, vc::Vec2{-170.0f, 100.0f}, "", 32.0f));
    button(pause, m, "CollectButton", vc::Vec2{110.0f, 100.0f}, "Collect", "show_rewarded_to_collect_money",
           vc::Vec2{220.0f, 56.0f});
    button(pause, m, "ResumeButton", vc::Vec2{0.0f, 20.0f}, "Resume", "resume_pause");
    button(pause, m, "SettingsButton", vc::Vec2{0.0f, -60.0f}, "Settings", "settings");
    button(pause, m, "RestartButton", vc::Vec2{0.0f, -140.0f}, "Restart", "restart");

    // Created after the pause panel, so it lies over that panel when both are active.
    vc::GameObject& settings = panel(root, "SettingsPanel", "Graphics quality");
    m.settings_panel.reset(&settings);
    const char* const presets[4][2] = {{"Great", "Great_Quality"},
                                       {"Normal", "Normal_Quality"},
                                       {"Low", "Low_Quality"},
                                       {"Very low", "VeryLow_Quality"}};
    // The rows step down by 75 from 150, giving 150, 75, 0 and -75, which leaves the Back button
    // at -180 clear. The object name comes from the operation, as in "Low_QualityButton".
    for (int i = 0; i < 4; ++i)
        button(settings, m, std::string(presets[i][1]) + "Button",
               vc::Vec2{0.0f, 150.0f - 75.0f * static_cast<float>(i)}, presets[i][0], presets[i][1]);
    button(settings, m, "SettingsBackButton", vc::Vec2{0.0f, -180.0f}, "Back", "settingsoff");
    return m;
}

}  // namespace content::ui
