/*
 * Builds the skin choice screen: a small lit stage holding one finished spider per look, with a
 * single one active, under a canvas of buttons. The buttons send named operations to one
 * SpiderSelection component, which is given references to what it works on, from the spiders and
 * arrows to the curtains and the loading panel. That component is therefore made early and filled
 * in as the parts appear. The way out is the loading panel, which carries a SceneLoader naming the
 * spider menu and starts inactive.
 */
#include "content/spider/SpiderSelectionScene.h"

#include <string>

#include "content/spider/SceneLoader.h"
#include "content/spider/SkinTitle.h"
#include "content/spider/SpiderMenuScene.h"
#include "content/spider/SpiderPrefab.h"
#include "content/spider/SpiderSkins.h"
#include "content/spider/Turntable.h"
#include "foundation/GameLayers.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/SpiderSelection.h"

namespace content::spider {

namespace {

using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;

// Makes a centred button and ties its click to an operation of the selection. `op` is looked up by
// its text, so it must match a name the selection knows letter for letter; the compiler will not
// catch a slip.
vc::Button& button(vc::GameObject& parent, const std::string& name, const Vec2& size, const Vec2& at,
                   const std::string& caption, const vc::Color& color, ::spider::SpiderSelection& sel,
                   const std::string& op) {
    vc::Button& b = UiBuilder::button(parent, name, anchor::kCenter, size, at, caption, color);
    b.on_click.add(sel, op);
    return b;
}

}  // namespace

void build_spider_selection(vc::Scene& scene) {
    foundation::layers::register_game_layers(scene);
    // Has to come before the spiders are built, as their skins use these textures.
    define_skin_textures(scene);
    auto& rs = scene.system<vc::RenderSystem>();
    rs.fog = false;
    rs.ambient = vc::Color{0.5f, 0.5f, 0.55f, 1.0f};
    // A menu: no stick and no buttons of play.
    auto& touch = scene.system<vc::TouchControls>();
    touch.set_group_visible("foot", false);
    touch.set_group_visible("car", false);

    vc::GameObject& light = scene.create_object("Light");
    light.transform().set_euler_angles(Vec3(50.0f, 150.0f, 0.0f));
    light.add_component<vc::Light>();
    vc::GameObject& cam = scene.create_object("SelectionCamera");
    cam.set_tag("MainCamera");
    cam.transform().set_position(Vec3(0.0f, 0.5f, -1.25f));
    // The camera stands at z = -1.25 and aims at 0.12, just over the pedestal's top at 0.1, so the
    // spider is seen slightly from above.
    cam.transform().look_at(Vec3(0.0f, 0.12f, 0.0f));
    auto& camera = cam.add_component<vc::Camera>();
    camera.near_clip_plane = 0.02f;
    camera.field_of_view = 45.0f;
    camera.background = vc::Color{0.13f, 0.12f, 0.18f, 1.0f};

    vc::GameObject& floor = scene.create_object("Floor");
    // The spiders on show are real walkers, which hold on only to the layers in their surface
    // mask. The ground and props layers are both in it; on another layer the stage would not carry
    // them.
    floor.set_layer(foundation::layers::kGround);
    floor.transform().set_position(Vec3(0.0f, -0.05f, 0.0f));
    // The collider gets its size directly and the visible box is a scaled child, so the floor
    // object keeps a scale of 1. Centred at -0.05 and 0.1 thick, its top is at 0.
    floor.add_component<vc::BoxCollider>().set_size(Vec3(8.0f, 0.1f, 8.0f));
    vc::GameObject& floor_mesh = scene.create_object("FloorMesh", &floor);
    floor_mesh.transform().set_local_scale(Vec3(8.0f, 0.1f, 8.0f));
    floor_mesh.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.22f, 0.2f, 0.28f, 1.0f});
    vc::GameObject& pedestal = scene.create_object("Pedestal");
    pedestal.set_layer(foundation::layers::kProps);
    pedestal.transform().set_position(Vec3(0.0f, 0.05f, 0.0f));
    // This box reaches from 0 to 0.1 in height, and the spiders are built at 0.2, so they start
    // 0.1 above it.
    pedestal.add_component<vc::BoxCollider>().set_size(Vec3(0.7f, 0.1f, 0.7f));
    vc::GameObject& pedestal_mesh = scene.create_object("PedestalMesh", &pedestal);
    pedestal_mesh.transform().set_local_scale(Vec3(0.9f, 0.05f, 0.9f));
    pedestal_mesh.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, vc::Color{0.75f, 0.72f, 0.62f, 1.0f});

    // The screen.
    vc::GameObject& canvas = scene.create_object("SelectionCanvas");
    canvas.add_component<vc::Canvas>();
    auto& sel = canvas.add_component<::spider::SpiderSelection>();
    const auto& looks = skin_looks();
    int shown = Save_Playerpref::Get_Save_int(foundation::keys::kSelectedSP);
    // A saved index outside the list falls back to the first look. Without this no view would
    // match `shown` and the stage would be empty.
    if (shown < 0 || shown >= static_cast<int>(looks.size())) shown = 0;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // The loop index ties everything together: the entry here, the fixed skin of the view and
        // its place in spidercam are all `i`. Adding to one list without the other would show one
        // spider under another's name and price.
        sel.spBlue.push_back({looks[i].name, static_cast<std::int32_t>(i), looks[i].price, false});
        // Every look gets its own spider up front, all on the same spot, so changing the choice is
        // a matter of switching objects on and off. The forward (0.3, 0, -1) faces the camera,
        // turned about 17 degrees to the side.
        WalkingSpider view = build_walking_spider(scene, "SpiderView" + looks[i].name, Vec3(0.0f, 0.2f, 0.0f), vc::kUp,
                                                  Vec3(0.3f, 0.0f, -1.0f), static_cast<int>(i));
        view.root->add_component<Turntable>();
        // With `shown` in range exactly one view starts active; two would stand inside each other.
        view.root->set_active(static_cast<int>(i) == shown);
        sel.spidercam.emplace_back(view.root);
    }

    vc::Label& title = UiBuilder::label(canvas, "Title", anchor::kTop, Vec2(800.0f, 70.0f), Vec2(0.0f, -24.0f),
                                        "Choose your spider", 52.0f);
    title.bold = true;
    auto& skin_title = canvas.add_component<SkinTitle>();
    skin_title.selection.reset(&sel);
    // The label starts with no text; SkinTitle is handed both it and the selection.
    skin_title.label.reset(
        &UiBuilder::label(canvas, "SkinName", anchor::kTop, Vec2(600.0f, 44.0f), Vec2(0.0f, -96.0f), "", 34.0f));

    const vc::Color arrow{0.2f, 0.5f, 0.9f, 1.0f};
    // The selection keeps the arrows as UiElements, while the helper returns a Button, so the
    // element is fetched from the button's object. The other buttons kept this way do the same.
    sel.left.reset(button(canvas, "Left", Vec2(110.0f, 110.0f), Vec2(-430.0f, 0.0f), "<", arrow, sel, "Left_Click")
                       .game_object()
                       .get_component<vc::UiElement>());
    sel.right.reset(button(canvas, "Right", Vec2(110.0f, 110.0f), Vec2(430.0f, 0.0f), ">", arrow, sel, "Right_Click")
                        .game_object()
                        .get_component<vc::UiElement>());

    vc::UiElement& score =
        UiBuilder::element(canvas, "Score", anchor::kCenter, Vec2(280.0f, 64.0f), Vec2(470.0f, 300.0f));
    score.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.55f};
    vc::RichLabel& balance = UiBuilder::rich_label(score.game_object(), "TotalScore", anchor::kCenter,
                                                   Vec2(260.0f, 56.0f), Vec2(0.0f), "$0", 36.0f);
    balance.color = vc::Color{1.0f, 0.85f, 0.3f, 1.0f};
    // The dark panel and the text inside it are handed over separately, as `score` and
    // `total_score_market`. The panel at x = 470 mirrors the AddScore button at -470, with the
    // same size.
    sel.score.reset(&score);
    sel.total_score_market.reset(&balance);
    sel.addscore.reset(button(canvas, "AddScore", Vec2(280.0f, 64.0f), Vec2(-470.0f, 300.0f), "+200$  (video)",
                              vc::Color{0.15f, 0.55f, 0.3f, 1.0f}, sel, "addScore")
                           .game_object()
                           .get_component<vc::UiElement>());
    sel.play.reset(button(canvas, "Play", Vec2(260.0f, 80.0f), Vec2(0.0f, -290.0f), "PLAY",
                          vc::Color{0.9f, 0.45f, 0.1f, 1.0f}, sel, "startGame")
                       .game_object()
                       .get_component<vc::UiElement>());
    // Anchored to the bottom left corner, so it cannot use the helper above, which centres its
    // buttons; its click is therefore added by hand.
    vc::Button& back = UiBuilder::button(canvas, "Back", anchor::kBottomLeft, Vec2(150.0f, 56.0f), Vec2(20.0f, 20.0f),
                                         "Back", vc::Color{0.35f, 0.35f, 0.4f, 1.0f});
    back.on_click.add(sel, "back");

    // The buy button: its child rich label shows "Buy-" and the price.
    vc::Button& buy = UiBuilder::button(canvas, "Buy", anchor::kCenter, Vec2(240.0f, 64.0f), Vec2(0.0f, -200.0f), "",
                                        vc::Color{0.85f, 0.7f, 0.15f, 1.0f});
    // The button's own caption is left empty so that it does not print under this label. Only the
    // button is handed to the selection, so the label has to stay its child to be reachable from
    // there.
    UiBuilder::rich_label(buy.game_object(), "BuyCaption", anchor::kCenter, Vec2(230.0f, 56.0f), Vec2(0.0f), "Buy-0",
                          32.0f);
    buy.on_click.add(sel, "buyskin");
    sel.buyButton.reset(&buy);

    // The curtains close from both sides at the end of the exit animation.
    for (int i = 0; i < 2; ++i) {
        // The pivot is the middle of the left edge, so x is where a curtain begins. With a width
        // of 1000, Black1 covers 700 to 1700 and Black2 -1700 to -700: both wait 700 from the
        // centre. If the width changes, Black2's start must change too.
        vc::UiElement& c =
            UiBuilder::element(canvas, i == 0 ? "Black1" : "Black2", anchor::kCenter, Vec2(1000.0f, 900.0f),
                               Vec2(i == 0 ? 700.0f : -1700.0f, 0.0f), Vec2(0.0f, 0.5f));
        c.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 1.0f};
        (i == 0 ? sel.black1 : sel.black2).reset(&c);
    }
    vc::UiElement& loading = UiBuilder::stretched(canvas, "Loading");
    loading.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 1.0f};
    UiBuilder::label(loading.game_object(), "LoadingText", anchor::kCenter, Vec2(600.0f, 80.0f), Vec2(0.0f),
                     "Loading...", 48.0f);
    // The loader sits on the panel itself, so it is switched off and on together with it. The
    // scene name is filled in here and is already in place when the panel is shown.
    loading.game_object().add_component<SceneLoader>().scene_name = kSpiderMenuScene;
    loading.game_object().set_active(false);
    sel.loading.reset(&loading.game_object());
}

}  // namespace content::spider
