/*
 * Builds the spider mode's main menu: a turning spider seen by a fixed camera, with two button
 * panels laid over it. The buttons call operations of one MainMenu component, which holds links to
 * the panels and to two full-screen overlays. Each overlay starts switched off and carries its own
 * SceneLoader, one for the night story and one for the house, so leaving the menu means showing
 * the right overlay.
 */
#include "content/spider/SpiderMenuScene.h"

#include "content/spider/RoomParts.h"
#include "content/spider/SceneLoader.h"
#include "content/spider/SpiderPrefab.h"
#include "content/spider/SpiderSkins.h"
#include "content/spider/Turntable.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/BuySpiders.h"
#include "spider/MainMenu.h"

namespace content::spider {

namespace {

using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;

// Ties a button to an operation of the menu by name. The names are not the captions: "Story" calls
// "Menu", "Night story" calls "cutt" and "Privacy" calls "PP".
vc::Button& menu_button(vc::GameObject& parent, const char* name, const Vec2& at, const char* caption,
                        const vc::Color& color, ::spider::MainMenu& menu, const char* op) {
    vc::Button& b = UiBuilder::button(parent, name, anchor::kCenter, Vec2(260.0f, 64.0f), at, caption, color);
    b.on_click.add(menu, op);
    return b;
}

}  // namespace

void build_spider_menu(vc::Scene& scene) {
    foundation::layers::register_game_layers(scene);
    define_room_textures(scene);
    define_skin_textures(scene);
    auto& rs = scene.system<vc::RenderSystem>();
    rs.fog = false;
    rs.ambient = vc::Color{0.5f, 0.48f, 0.46f, 1.0f};
    auto& touch = scene.system<vc::TouchControls>();
    // The menu works with its own buttons alone, so all the touch controls are hidden, whatever
    // their names.
    for (vc::TouchControl& c : touch.controls()) c.visible = false;
    vc::GameObject& light = scene.create_object("MenuLight");
    light.transform().set_euler_angles(Vec3(55.0f, 30.0f, 0.0f));
    light.add_component<vc::Light>().intensity = 0.9f;

    // Behind the panels: the chosen spider turning on a rug.
    block(scene, "MenuFloor", {0.0f, -0.1f, 0.0f}, {6.0f, 0.2f, 6.0f}, foundation::layers::kGround, "spider_floor",
          {4.0f, 4.0f});
    decor(scene, "MenuRug", vc::MeshKind::Cylinder, {0.0f, 0.002f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.2f, 0.004f, 1.2f},
          vc::Color{0.55f, 0.15f, 0.18f, 1.0f});
    // Uses a walking spider without the player's controller and web line. It is placed slightly
    // above the floor, whose top is at y = 0.
    WalkingSpider show = build_walking_spider(scene, "MenuSpider", Vec3(0.0f, 0.1f, 0.0f), vc::kUp, vc::kForward);
    // The turntable goes on the root, so the whole spider turns with it.
    show.root->add_component<Turntable>();
    vc::GameObject& cam = scene.create_object("MenuCamera");
    cam.set_tag("MainCamera");
    cam.transform().set_position(Vec3(0.0f, 0.45f, -1.1f));
    // Aims at a point 0.05 above the floor under the spider. From 0.45 up and 1.1 back, that is a
    // drop of 0.4 over 1.1, a view about 20 degrees downwards. The camera's position is repeated
    // in the sum and must match the line above.
    cam.transform().set_rotation(vc::look_rotation(vc::normalized(Vec3(0.0f, 0.05f, 0.0f) - Vec3(0.0f, 0.45f, -1.1f))));
    cam.add_component<vc::Camera>().field_of_view = 50.0f;

    vc::Canvas& canvas = UiBuilder::canvas(scene, "MenuCanvas");
    vc::GameObject& menu_root = UiBuilder::stretched(canvas.game_object(), "Menu").game_object();
    // The menu component has an object of its own outside the "Menu" panel it links to, so hiding
    // that panel does not switch the component off.
    vc::GameObject& menu_object = scene.create_object("MainMenu");
    auto& menu = menu_object.add_component<::spider::MainMenu>();
    menu_object.add_component<::spider::BuySpiders>();

    // The panel is placed by its centre, so the offset of -110, half its height of 220, sets it
    // flush with the top of the screen. The lower panel does the same with 100 for a height of
    // 200.
    vc::UiElement& upper =
        UiBuilder::element(menu_root, "Upper", anchor::kTop, Vec2(1280.0f, 220.0f), Vec2(0.0f, -110.0f), Vec2(0.5f));
    upper.game_object().add_component<vc::Image>().color = vc::Color{0.05f, 0.05f, 0.08f, 0.75f};
    vc::Label& title = UiBuilder::label(upper.game_object(), "MenuTitle", anchor::kCenter, Vec2(900.0f, 90.0f),
                                        Vec2(0.0f, 30.0f), "Spider House", 72.0f);
    title.color = vc::Color{1.0f, 0.85f, 0.3f, 1.0f};
    const vc::Color grey{0.3f, 0.32f, 0.38f, 1.0f};
    menu_button(upper.game_object(), "RateUs", Vec2(-300.0f, -60.0f), "Rate us", grey, menu, "rateUS");
    menu_button(upper.game_object(), "MoreApps", Vec2(0.0f, -60.0f), "More apps", grey, menu, "MoreApps");
    menu_button(upper.game_object(), "Privacy", Vec2(300.0f, -60.0f), "Privacy", grey, menu, "PP");

    vc::UiElement& lower =
        UiBuilder::element(menu_root, "Lower", anchor::kBottom, Vec2(1280.0f, 200.0f), Vec2(0.0f, 100.0f), Vec2(0.5f));
    lower.game_object().add_component<vc::Image>().color = vc::Color{0.05f, 0.05f, 0.08f, 0.75f};
    // Both story buttons stay inside this scene at first: they call the menu, and the scene change
    // is left to the loaders on the overlays below.
    menu_button(lower.game_object(), "StoryButton", Vec2(-300.0f, 10.0f), "Story", vc::Color{0.9f, 0.5f, 0.1f, 1.0f},
                menu, "Menu");
    menu_button(lower.game_object(), "NightStoryButton", Vec2(0.0f, 10.0f), "Night story",
                vc::Color{0.25f, 0.35f, 0.7f, 1.0f}, menu, "cutt");
    menu_button(lower.game_object(), "ExitButton", Vec2(300.0f, 10.0f), "Exit", vc::Color{0.45f, 0.2f, 0.2f, 1.0f},
                menu, "Exit");
    menu.Upper.reset(&upper);
    menu.Lower.reset(&lower);
    menu.menu.reset(&menu_root);

    // The night story's short cut-scene: letterbox bars and a line, then its chain loads.
    vc::UiElement& cut = UiBuilder::stretched(canvas.game_object(), "MenuCutScene");
    // The bars are 160 high and centred 40 inside the screen's edge, so 120 shows and 40 hangs
    // outside. The width of 6000 is far more than the panels' 1280, so the ends stay out of sight
    // on wide screens.
    for (int i = 0; i < 2; ++i) {
        vc::UiElement& bar = UiBuilder::element(cut.game_object(), i == 0 ? "CutBarTop" : "CutBarBottom",
                                                i == 0 ? anchor::kTop : anchor::kBottom, Vec2(6000.0f, 160.0f),
                                                Vec2(0.0f, i == 0 ? -40.0f : 40.0f), Vec2(0.5f));
        bar.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
    vc::Label& line = UiBuilder::label(cut.game_object(), "CutLine", anchor::kBottom, Vec2(1000.0f, 60.0f),
                                       Vec2(0.0f, 60.0f), "That night, in the house next door...", 32.0f);
    line.color = vc::Color{0.92f, 0.9f, 0.82f, 1.0f};
    // The loader sits on the overlay itself and is set up before the overlay is switched off. The
    // delay of 3 leaves time to read the line.
    auto& night = cut.game_object().add_component<SceneLoader>();
    night.scene_name = "spider_chain";
    night.delay = 3.0f;
    cut.game_object().set_active(false);
    // The link is what lets the menu show the overlay later; without it the night story could not
    // be started from here.
    menu.cutscene.reset(&cut.game_object());

    // The story's loading screen.
    vc::UiElement& loading = UiBuilder::stretched(canvas.game_object(), "Loading");
    loading.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 1.0f};
    UiBuilder::label(loading.game_object(), "LoadingText", anchor::kCenter, Vec2(600.0f, 80.0f), Vec2(0.0f),
                     "Loading...", 48.0f);
    // Only the scene's name is set, so this loader keeps its default delay, unlike the one of the
    // night story.
    loading.game_object().add_component<SceneLoader>().scene_name = "spider_house";
    // Must be off when the menu opens: its black image covers the full screen, and its loader is
    // meant to run only after "Story" is chosen.
    loading.game_object().set_active(false);
    menu.loading.reset(&loading.game_object());
}

}  // namespace content::spider
