/*
 * Builds two screens out of interface objects: the start menu with its splash, and the loading
 * screen that leads back to it. In the menu, one canvas carries two branches: a switched-off one
 * with the main screen and its panels, and the splash, whose script is given the first branch to
 * bring on. A single menu_manager is the hub: the buttons call its operations by name, and its
 * fields are pointed at the panels, texts and click sound built here. Both screens start from
 * quiet_scene and share loading_look, whose fill goes to a Change_Scene_Loading_bar. MenuAutopilot
 * looks buttons up by object name, so those names must stay in step with its lists.
 */
#include "content/ui/MenuScene.h"

#include <string>

#include "content/GameSounds.h"
#include "content/ui/MenuAutopilot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "ui/Change_Scene_Loading_bar.h"
#include "ui/CursorLockHide.h"
#include "ui/GeneralSettings.h"
#include "ui/MouseLock.h"
#include "ui/initialize.h"
#include "ui/menu_manager.h"
#include "ui/splash_screen_script.h"

namespace content::ui {

namespace {

using vc::Color;
using vc::UiBuilder;
using vc::Vec2;
namespace anchor = vc::ui_anchor;

// The colours rank the choices: kGo marks the way into the game (PLAY, the city, Accept), kButton
// the other choices, kQuiet the side exits and links. kPanel is slightly see-through, with an
// alpha of 0.94.
const Color kPanel{0.08f, 0.09f, 0.13f, 0.94f};
const Color kButton{0.22f, 0.42f, 0.78f, 1.0f};
const Color kGo{0.9f, 0.45f, 0.1f, 1.0f};
const Color kQuiet{0.32f, 0.33f, 0.4f, 1.0f};

// Prepares a scene that is only interface: the on-foot and car touch groups are hidden, fog is
// off, and one camera tagged MainCamera clears to the given colour.
void quiet_scene(vc::Scene& scene, const Color& background) {
    auto& touch = scene.system<vc::TouchControls>();
    touch.set_group_visible("foot", false);
    touch.set_group_visible("car", false);
    scene.system<vc::RenderSystem>().fog = false;
    vc::GameObject& cam = scene.create_object("MenuCamera");
    cam.set_tag("MainCamera");
    cam.add_component<vc::Camera>().background = background;
}

// A button whose click plays the menu's click sound and then calls `op` on the menu.
vc::Button& menu_button(vc::GameObject& parent, const std::string& name, const Vec2& anchor_at, const Vec2& size,
                        const Vec2& at, const std::string& caption, const Color& color, ::ui::menu_manager& menu,
                        const std::string& op) {
    vc::Button& b = UiBuilder::button(parent, name, anchor_at, size, at, caption, color);
    // Both operations are bound by string, so the compiler does not catch a misspelt or renamed
    // one. The sound is added first so that it is asked for before an operation that may change
    // the panel or the scene.
    b.on_click.add(menu, "play_btn_sound");
    b.on_click.add(menu, op);
    return b;
}

// A centred box with a plain background. It comes back switched on, so a caller that wants it
// hidden at first has to switch it off after filling it.
vc::UiElement& panel(vc::GameObject& parent, const std::string& name, const Vec2& size, const Color& color = kPanel) {
    vc::UiElement& p = UiBuilder::element(parent, name, anchor::kCenter, size);
    p.game_object().add_component<vc::Image>().color = color;
    return p;
}

// The loading look: a dark screen, a title and a bar; returns the bar's fill.
vc::Image& loading_look(vc::GameObject& root, const std::string& title) {
    root.add_component<vc::Image>().color = Color{0.02f, 0.02f, 0.04f, 1.0f};
    UiBuilder::label(root, "LoadingTitle", anchor::kCenter, Vec2(900.0f, 80.0f), Vec2(0.0f, 60.0f), title, 48.0f).bold =
        true;
    // The fill is returned because both callers must hand it to their own loading bar component.
    return UiBuilder::bar(root, "LoadingBar", anchor::kCenter, Vec2(720.0f, 36.0f), Vec2(0.0f, -40.0f),
                          Color{0.95f, 0.7f, 0.15f, 1.0f}, Color{0.2f, 0.2f, 0.25f, 1.0f});
}

}  // namespace

// Everything is built in one pass, with each object made before the menu field that points at it.
// The panels are siblings of MainMenu under MainMenuThings, so switching one on or off leaves the
// main screen and its menu_manager alone.
void build_menu(vc::Scene& scene) {
    quiet_scene(scene, Color{0.05f, 0.06f, 0.1f, 1.0f});
    vc::GameObject& helpers = scene.create_object("MenuHelpers");
    // The back key reloads the menu; the menu is clicked, so its cursor stays free.
    helpers.add_component<::ui::GeneralSettings>().lock_cursor = false;
    helpers.add_component<::ui::initialize>();
    // Added on each build but idle unless enabled_for_run is set. It sits on the helpers, outside
    // the branch that starts switched off, so it runs during the splash too and waits for its
    // first button to become reachable.
    helpers.add_component<MenuAutopilot>();
    // The menu's click sound plays through this source. It is kept on the helpers, so hiding a
    // panel does not switch the source off with it.
    auto& audio = helpers.add_component<vc::AudioSource>();

    vc::Canvas& canvas = UiBuilder::canvas(scene, "MenuCanvas");
    vc::GameObject& root = canvas.game_object();

    // Everything the menu shows after the splash.
    vc::UiElement& things = UiBuilder::stretched(root, "MainMenuThings");
    things.game_object().add_component<vc::Image>().color = Color{0.07f, 0.1f, 0.18f, 1.0f};

    vc::UiElement& main = UiBuilder::stretched(things.game_object(), "MainMenu");
    auto& menu = main.game_object().add_component<::ui::menu_manager>();
    menu.audio_source.reset(&audio);
    menu.btn_sound_clip = GameSounds::get("button_click");
    vc::GameObject& m = main.game_object();
    UiBuilder::label(m, "Title", anchor::kTop, Vec2(900.0f, 110.0f), Vec2(0.0f, -40.0f), "VIGIL CITY", 86.0f).bold =
        true;
    vc::UiElement& score = UiBuilder::element(m, "Score", anchor::kTopRight, Vec2(300.0f, 64.0f), Vec2(-24.0f, -24.0f));
    score.game_object().add_component<vc::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.55f};
    vc::RichLabel& balance = UiBuilder::rich_label(score.game_object(), "Balance", anchor::kCenter, Vec2(280.0f, 56.0f),
                                                   Vec2(0.0f), "$0", 38.0f);
    balance.color = Color{1.0f, 0.85f, 0.3f, 1.0f};
    menu.text_mesh_money_score.reset(&balance);
    // The caption is a separate rich label inside the button, so the menu can be given that text
    // through its own field. The autopilot presses this button between the consent and PLAY.
    vc::Button& offer = menu_button(m, "OfferButton", anchor::kTopLeft, Vec2(300.0f, 64.0f), Vec2(24.0f, -24.0f), "",
                                    Color{0.15f, 0.55f, 0.3f, 1.0f}, menu, "test");
    vc::RichLabel& offer_text = UiBuilder::rich_label(offer.game_object(), "OfferText", anchor::kCenter,
                                                      Vec2(280.0f, 56.0f), Vec2(0.0f), "+0$", 38.0f);
    menu.text_mesh_reward_money_decide_text.reset(&offer_text);
    menu_button(m, "PlayButton", anchor::kCenter, Vec2(340.0f, 100.0f), Vec2(0.0f, 40.0f), "PLAY", kGo, menu,
                "Play_btn");
    menu_button(m, "SettingsButton", anchor::kCenter, Vec2(340.0f, 70.0f), Vec2(0.0f, -60.0f), "Settings", kButton,
                menu, "settings_btn");
    menu_button(m, "ExitButton", anchor::kCenter, Vec2(340.0f, 70.0f), Vec2(0.0f, -145.0f), "Exit", kQuiet, menu,
                "Exit_Game");
    const struct {
        const char* name;
        const char* caption;
        const char* op;
    } links[] = {{"PrivacyButton", "Privacy policy", "privacy_policy_btn"},
                 {"VideoButton", "Video channel", "youtube_sharing_btn"},
                 {"RateButton", "Rate us", "store_page_btn"},
                 {"MoreAppsButton", "More games", "more_apps_btn"}};
    // Neighbours stand 270 apart and are 250 wide, which leaves gaps of 20: the offsets are -405,
    // -135, 135 and 405, even about the middle. The bound 4 must match the number of rows in
    // links, and a fifth row would also need a new starting offset.
    for (int i = 0; i < 4; ++i) {
        menu_button(m, links[i].name, anchor::kBottom, Vec2(250.0f, 54.0f), Vec2(-405.0f + 270.0f * i, 24.0f),
                    links[i].caption, kQuiet, menu, links[i].op);
    }

    // Level selection.
    vc::UiElement& selection = panel(things.game_object(), "SelectionPanel", Vec2(760.0f, 460.0f));
    vc::GameObject& s = selection.game_object();
    UiBuilder::label(s, "SelectionTitle", anchor::kTop, Vec2(700.0f, 70.0f), Vec2(0.0f, -20.0f), "Choose a mode",
                     48.0f);
    // The autopilot's last menu step. It stays on that step until this button can be reached,
    // which needs the selection panel to be switched on.
    menu_button(s, "CityButton", anchor::kCenter, Vec2(520.0f, 90.0f), Vec2(0.0f, 50.0f), "Hero: the city", kGo, menu,
                "firstscene");
    menu_button(s, "SpiderButton", anchor::kCenter, Vec2(520.0f, 90.0f), Vec2(0.0f, -60.0f), "Spider: the house",
                kButton, menu, "spiderscene");
    menu_button(s, "SelectionBack", anchor::kBottom, Vec2(200.0f, 60.0f), Vec2(0.0f, 24.0f), "Back", kQuiet, menu,
                "back");
    // Switched off only at the start; the menu holds the pointer through which the panel can be
    // shown later.
    s.set_active(false);
    menu.Selection_panel.reset(&s);

    // Settings: the graphics quality.
    vc::UiElement& settings = panel(things.game_object(), "SettingsPanel", Vec2(640.0f, 380.0f));
    vc::GameObject& st = settings.game_object();
    UiBuilder::label(st, "SettingsTitle", anchor::kTop, Vec2(600.0f, 70.0f), Vec2(0.0f, -20.0f), "Graphics", 48.0f);
    menu_button(st, "LowQuality", anchor::kCenter, Vec2(420.0f, 80.0f), Vec2(0.0f, 30.0f), "Low", kButton, menu,
                "low_quality_seeting");
    menu_button(st, "VeryLowQuality", anchor::kCenter, Vec2(420.0f, 80.0f), Vec2(0.0f, -70.0f), "Very low", kButton,
                menu, "verylow_quality_seeting");
    st.set_active(false);
    menu.settings_panel.reset(&st);

    // The consent panel: over everything of the menu (it takes every touch) until accepted.
    vc::UiElement& consent = UiBuilder::stretched(things.game_object(), "ConsentPanel");
    // Black at 0.7 alpha over the full screen, so the menu stays visible but dimmed behind the
    // box.
    consent.game_object().add_component<vc::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.7f};
    vc::UiElement& box = panel(consent.game_object(), "ConsentBox", Vec2(820.0f, 420.0f));
    vc::Label& text = UiBuilder::label(
        box.game_object(), "ConsentText", anchor::kCenter, Vec2(760.0f, 220.0f), Vec2(0.0f, 50.0f),
        "We record how the game is played,\nin a file on this device only.\nAccept to continue.", 34.0f);
    text.color = Color{0.92f, 0.92f, 0.95f, 1.0f};
    // The autopilot tries this button first. If it finds PlayButton reachable instead, it takes
    // the consent as already given and moves on.
    menu_button(box.game_object(), "ConsentAccept", anchor::kBottom, Vec2(300.0f, 80.0f), Vec2(-170.0f, 30.0f),
                "Accept", kGo, menu, "gdpr_yes");
    menu_button(box.game_object(), "ConsentPrivacy", anchor::kBottom, Vec2(300.0f, 80.0f), Vec2(170.0f, 30.0f),
                "Privacy policy", kQuiet, menu, "privacy_policy_btn");
    // Unlike the selection, settings and loading panels, this one is left switched on here, so it
    // appears together with the menu unless something switches it off.
    menu.gdpr_panel.reset(&consent.game_object());

    // The loading panel: loads menu_manager::scene_name when it is switched on.
    vc::UiElement& loading = UiBuilder::stretched(things.game_object(), "LoadingPanel");
    // scene_to_load is not set here, unlike in build_loading, because the target depends on the
    // mode chosen in the menu.
    auto& bar = loading.game_object().add_component<::ui::Change_Scene_Loading_bar>();
    bar.loadingProgbar.reset(&loading_look(loading.game_object(), "Loading..."));
    // Nothing is clicked while the bar fills: the pointer is hidden.
    loading.game_object().add_component<::ui::MouseLock>();
    // Must be off from the start: switched on, it would begin loading and hide the pointer before
    // a mode is chosen.
    loading.game_object().set_active(false);
    menu.loading_panel.reset(&loading.game_object());

    // Switching off the parent hides the whole menu at once while each child keeps its own state.
    // When the parent comes on, the main screen and the consent panel show, and the other panels
    // stay hidden.
    things.game_object().set_active(false);

    // The splash, over the rest, for its three seconds.
    vc::UiElement& splash = UiBuilder::stretched(root, "Splash");
    // The splash hangs from the canvas root and not from MainMenuThings, since a child of a
    // switched-off object would not show. Its background is fully opaque.
    splash.game_object().add_component<vc::Image>().color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    UiBuilder::label(splash.game_object(), "SplashTitle", anchor::kCenter, Vec2(1000.0f, 140.0f), Vec2(0.0f, 20.0f),
                     "VIGIL CITY", 110.0f)
        .bold = true;
    UiBuilder::label(splash.game_object(), "SplashLine", anchor::kCenter, Vec2(1000.0f, 60.0f), Vec2(0.0f, -80.0f),
                     "a city that never sleeps", 34.0f);
    // This link is the splash's only hold on the menu branch, and nothing else here switches that
    // branch on.
    splash.game_object().add_component<::ui::splash_screen_script>().main_menu_things.reset(&things.game_object());
}

// The loading panel here is the whole scene and is never switched off, so loading needs no click
// to begin.
void build_loading(vc::Scene& scene) {
    quiet_scene(scene, Color{0.02f, 0.02f, 0.04f, 1.0f});
    vc::Canvas& canvas = UiBuilder::canvas(scene, "LoadingCanvas");
    vc::UiElement& loading = UiBuilder::stretched(canvas.game_object(), "LoadingPanel");
    vc::Image& fill = loading_look(loading.game_object(), "Back to the menu...");
    // Nothing to click here: the pointer is hidden and held until the menu comes.
    loading.game_object().add_component<::ui::CursorLockHide>();
    auto& bar = loading.game_object().add_component<::ui::Change_Scene_Loading_bar>();
    bar.loadingProgbar.reset(&fill);
    // The target is fixed: this screen leads only to the menu, whatever mode was played before.
    bar.scene_to_load = kMenuScene;
}

}  // namespace content::ui
