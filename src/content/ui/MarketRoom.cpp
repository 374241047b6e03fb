/*
 * Builds the market: a small 3D room with its own camera, light and preview model, a screen over
 * it with tabs for guns, outfits and fighting styles, and a separate instant-buy panel. Clicks are
 * bound by operation name to the hero's controller, the UI_Manager, the store opener or the
 * preview's combo player. Those objects in turn receive references to the buttons, labels and
 * panels made here. Activating the room object switches the view to the market, and deactivating
 * it restores the street. The game menus and the hero's HUD must exist first, because their canvas
 * and labels are reused.
 */
#include "content/ui/MarketRoom.h"

#include <cctype>
#include <string>
#include <vector>

#include "content/CharacterShadow.h"
#include "content/hero/HeroAnimator.h"
#include "content/hero/HeroPrefab.h"
#include "content/ui/MarketAutopilot.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "ui/Melee_combat_system_market_ui.h"
#include "ui/UI_Manager.h"
#include "ui/market_clothes_start_texture_selection.h"
#include "ui/stroreopen.h"

namespace content::ui {

namespace {

using vc::UiBuilder;
namespace anchor = vc::ui_anchor;

const vc::Color kBlue{0.15f, 0.45f, 0.85f, 1.0f};
const vc::Color kGreen{0.20f, 0.70f, 0.30f, 1.0f};
const vc::Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
const vc::Color kPanel{0.05f, 0.06f, 0.10f, 0.82f};
const vc::Color kMarker{1.0f, 0.85f, 0.1f, 1.0f};

// While the room is shown only its own camera and light are on (the street view, the minimap and
// the sun are put aside), the screens below the market's own (the hero's HUD, the mission's stars
// and marker) and the gameplay-screen buttons are hidden, and the room's ambient light holds;
// everything comes back as it was when the room is hidden.
class MarketRoomView : public vc::Component {
public:
    vc::Color ambient{0.55f, 0.52f, 0.50f, 1.0f};
    int market_sort_order = 0;  // the market screen's canvas: canvases below it are put aside
    // Objects that share the market's canvas. The sort-order test cannot reach them, because
    // disabling that canvas would take the market screen with it, so they are switched off one by
    // one.
    std::vector<vc::Weak<vc::GameObject>> hide_while_open;

    // Records just what was on at the moment of opening. Anything already off is left out of the
    // lists, so closing the market does not switch it on by mistake.
    void on_enable() override {
        // The market is worked with the pointer: a cursor locked for mouse look is freed.
        input().set_cursor_locked(false);
        input().set_cursor_visible(true);
        auto& render = scene().system<vc::RenderSystem>();
        // The old ambient must be read before the next line overwrites it, since `on_disable`
        // writes this value back.
        saved_ambient_ = render.ambient;
        render.ambient = ambient;
        for (vc::Camera* c : scene().find_components<vc::Camera>()) {
            // Children of the room are skipped, which keeps the market's own camera running while
            // the others stop.
            if (c->enabled() && !c->transform().is_child_of(transform())) put_aside(*c);
        }
        for (vc::Light* l : scene().find_components<vc::Light>()) {
            if (l->enabled() && !l->transform().is_child_of(transform())) put_aside(*l);
        }
        for (vc::Canvas* c : scene().find_components<vc::Canvas>()) {
            // The comparison is strict. With the menus' canvas at 10, a canvas at 5 is put aside,
            // while the menus' canvas itself and others at 10 or above stay on.
            if (c->enabled() && c->sort_order < market_sort_order) put_aside(*c);
        }
        hidden_.clear();
        for (const auto& o : hide_while_open) {
            // Tests the object's own flag and not its state in the hierarchy, because the own flag
            // is what `set_active` changes here and restores later.
            if (o && o->active_self()) {
                o->set_active(false);
                hidden_.push_back(o);
            }
        }
    }
    void on_disable() override {
        scene().system<vc::RenderSystem>().ambient = saved_ambient_;
        // The references are weak, so a camera, light or canvas destroyed while the market was
        // open is skipped. Clearing the list afterwards makes the next opening start afresh.
        for (const auto& c : put_aside_) {
            if (c) c->set_enabled(true);
        }
        put_aside_.clear();
        for (const auto& o : hidden_) {
            if (o) o->set_active(true);
        }
        hidden_.clear();
    }

private:
    // Taking the base component type lets one list hold cameras, lights and canvases alike, since
    // restoring them needs nothing more than `set_enabled`.
    void put_aside(vc::Component& c) {
        c.set_enabled(false);
        put_aside_.emplace_back(&c);
    }
    vc::Color saved_ambient_{};
    std::vector<vc::Weak<vc::Component>> put_aside_;
    std::vector<vc::Weak<vc::GameObject>> hidden_;
};

// A drag across the room (not on a button) turns the preview model on its stage, so the outfit
// can be seen from every side.
class PreviewTurn : public vc::Component {
public:
    // At 0.5, dragging 100 pixels to the right adds 50 degrees of yaw.
    float degrees_per_pixel = 0.5f;

    void update() override {
        const vc::Input& in = input();
        const vc::Vec2 p = in.pointer_position();
        if (in.pointer_pressed()) {
            const vc::UiSystem* ui = scene().find_system<vc::UiSystem>();
            // Whether a drag turns the model is decided once, at the press, and holds until
            // release. A drag that began on something the UI reports under the pointer does not
            // start turning when it leaves it. Without a UI system, any press may turn the model.
            turning_ = !ui || !ui->hit_test(p);
            // Starting from the press position makes the first movement zero. Otherwise the model
            // would jump by the distance from where the previous drag ended.
            last_x_ = p.x;
        }
        if (!in.pointer_down()) turning_ = false;
        if (!turning_) return;
        yaw_ += (p.x - last_x_) * degrees_per_pixel;
        // Moves the reference point along, so each frame adds just that frame's movement and not
        // the whole drag again.
        last_x_ = p.x;
        transform().set_local_euler_angles(vc::Vec3{0.0f, yaw_, 0.0f});
    }
    // Takes over the yaw the model was placed with. Starting from zero would make the model snap
    // round on the first drag.
    void start() override { yaw_ = transform().local_euler_angles().y; }

private:
    bool turning_ = false;
    float last_x_ = 0.0f;
    float yaw_ = 0.0f;
};

// Adds one piece of scenery in the parent's local space. `size` is applied as the mesh's scale, so
// the real extent depends on the mesh kind. `unlit` is meant for the glowing parts, and `repeats`
// sets how often the texture tiles across the surface.
vc::GameObject& solid(vc::Scene& scene, vc::GameObject& parent, const std::string& name, vc::MeshKind kind,
                      const vc::Vec3& at, const vc::Vec3& size, const vc::Color& color, bool unlit = false,
                      const std::string& texture = {}, vc::Vec2 repeats = vc::Vec2{1.0f}) {
    vc::GameObject& o = scene.create_object(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    auto& m = o.add_component<vc::MeshRenderer>(kind, color);
    m.material.unlit = unlit;
    m.material.main_texture = texture;
    m.material.texture_scale = repeats;
    return o;
}

// The builder returns the button and not its caption, so the caption is found by looking for a
// label on the button's direct children.
void white_caption(vc::Button& b) {
    for (vc::Transform* child : b.game_object().transform().children()) {
        if (auto* l = child->game_object().get_component<vc::Label>()) l->color = vc::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// A button whose click calls `operation` (with `arg`) on `target`; its caption is white.
vc::Button& button(vc::GameObject& parent, const std::string& name, const vc::Vec2& at_anchor, const vc::Vec2& at,
                   const vc::Vec2& size, const std::string& caption, vc::Component& target,
                   const std::string& operation, vc::OpArg arg = {}, const vc::Color& color = kBlue) {
    vc::Button& b = UiBuilder::button(parent, name, at_anchor, size, at, caption, color);
    b.on_click.add(target, operation, std::move(arg));
    white_caption(b);
    return b;
}

// `at` is the offset from the anchor point given by `at_anchor`, so labels anchored at the top
// take negative y values to move down and those anchored at the right take negative x values to
// move in.
vc::Label& text(vc::GameObject& parent, const std::string& name, const vc::Vec2& at_anchor, const vc::Vec2& at,
                const vc::Vec2& size, const std::string& words, float font, vc::TextAlign align) {
    vc::Label& l = UiBuilder::label(parent, name, at_anchor, size, at, words, font);
    l.alignment = align;
    l.color = vc::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return l;
}

// A tutorial guidance marker: a yellow frame around a control with a word under it. It never
// catches touches, so the control under it stays pressable. Hidden until the tutorial shows it.
enum class HintAt { Below, Left };

// The frame is 16 larger than the control in both directions, 8 on each side, so a 150 by 56
// button gets a 166 by 72 frame. Callers must shift the position outward by 8 from the anchored
// edge to centre it: the Market button sits at y -16 below the top, its marker at -8.
vc::GameObject& marker(vc::GameObject& parent, const std::string& name, const vc::Vec2& at_anchor, const vc::Vec2& at,
                       const vc::Vec2& around, HintAt hint_at = HintAt::Below) {
    vc::GameObject& m = UiBuilder::element(parent, name, at_anchor, around + vc::Vec2{16.0f}, at).game_object();
    const vc::Vec2 s = around + vc::Vec2{16.0f};
    // Four thin bars, 5 thick, form the border and leave the middle open, so the control stays
    // visible through it.
    const struct {
        vc::Vec2 anchor, size;
    } sides[] = {{anchor::kTop, {s.x, 5.0f}},
                 {anchor::kBottom, {s.x, 5.0f}},
                 {anchor::kLeft, {5.0f, s.y}},
                 {anchor::kRight, {5.0f, s.y}}};
    int i = 0;
    for (const auto& side : sides)
        UiBuilder::image(m, name + "Edge" + std::to_string(i++), side.anchor, side.size, vc::Vec2{0.0f}, kMarker)
            .raycast_target = false;
    // In both places the word ends 4 short of the frame: it is 30 high and set 34 below, or 120
    // wide and set 124 to the left. The left place is for a control that has another one close
    // underneath.
    vc::Label& hint = hint_at == HintAt::Below
                          ? UiBuilder::label(m, name + "Hint", anchor::kBottom, vc::Vec2{160.0f, 30.0f},
                                             vc::Vec2{0.0f, -34.0f}, "Tap here", 24.0f)
                          : UiBuilder::label(m, name + "Hint", anchor::kLeft, vc::Vec2{120.0f, 30.0f},
                                             vc::Vec2{-124.0f, 0.0f}, "Tap here", 24.0f);
    hint.color = kMarker;
    m.set_active(false);
    return m;
}

// Moves one of the hero's labels (made with its HUD) to its place in the market.
template <class L>
L& adopt(const vc::Weak<L>& label, vc::GameObject& parent, const vc::Vec2& at_anchor, const vc::Vec2& size,
         const vc::Vec2& at) {
    // `label` must refer to a live label whose object has a UiElement. The label is moved and not
    // copied, so whatever the hero's code writes to it now appears in the market, and its old
    // place on the HUD is empty.
    vc::GameObject& o = label->game_object();
    o.transform().set_parent(&parent.transform(), false);
    auto* e = o.get_component<vc::UiElement>();
    e->set_fixed(at_anchor, size, at);
    // With pivot and anchor equal, the offset runs from edge to edge. The balance, anchored right
    // with x -165, has its right edge 165 in from the bar's right edge.
    e->pivot = at_anchor;
    label->color = vc::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return *label;
}

// "hero_suit_gold" reads "Gold suit"; other names read as they are.
std::string outfit_title(const std::string& texture) {
    const std::string prefix = "hero_suit_";
    // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
    // test. A name that is just the prefix is returned as it is, which guarantees that `colour[0]`
    // below exists.
    if (texture.rfind(prefix, 0) != 0 || texture.size() == prefix.size()) return texture;
    std::string colour = texture.substr(prefix.size());
    // The cast to unsigned char is needed because `toupper` is undefined for negative values,
    // which a plain char may hold.
    colour[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(colour[0])));
    return colour + " suit";
}

// Finds the icon of a combo set by its object name, "Combo1" to "Combo3". The result is null when
// no icon has that name, and the melee tab passes it on to the equip operation as it is.
vc::GameObject* combo_icon(const ::hero::Player_Tps_Controller& c, int set) {
    for (const auto& icon : c.instant_selection_icons) {
        if (icon && icon->name() == "Combo" + std::to_string(set)) return icon.get();
    }
    return nullptr;
}

// Plain pointers to parts that belong to the scene. They serve to hand the pieces over while the
// market is being built and should not be kept beyond that.
struct Preview {
    vc::GameObject* model = nullptr;
    vc::MeshRenderer* skin = nullptr;
    ::ui::Melee_combat_system_market_ui* combos = nullptr;
};

// The room: floor, back and side walls, a round stage edged with light strips, the room's key
// light and its camera, and the preview model of the hero on the stage, facing the camera.
Preview build_room(vc::Scene& scene, vc::GameObject& room, ::hero::Player_Tps_Controller& c) {
    // The floor box is 0.2 thick and centred at -0.1, so its upper face is at height 0, from which
    // the other heights are measured. Its texture repeats 7 by 6 times over 14 by 12 units, making
    // tiles of 2 by 2.
    solid(scene, room, "MarketFloor", vc::MeshKind::Box, {0.0f, -0.1f, 2.0f}, {14.0f, 0.2f, 12.0f},
          {0.32f, 0.32f, 0.36f, 1.0f}, false, "checker", {7.0f, 6.0f});
    solid(scene, room, "MarketBackWall", vc::MeshKind::Box, {0.0f, 3.0f, 6.0f}, {14.0f, 6.2f, 0.2f},
          {0.22f, 0.24f, 0.32f, 1.0f}, false, "grid", {7.0f, 3.0f});
    solid(scene, room, "MarketLeftWall", vc::MeshKind::Box, {-5.5f, 3.0f, 2.0f}, {0.2f, 6.2f, 12.0f},
          {0.28f, 0.26f, 0.34f, 1.0f});
    solid(scene, room, "MarketRightWall", vc::MeshKind::Box, {5.5f, 3.0f, 2.0f}, {0.2f, 6.2f, 12.0f},
          {0.28f, 0.26f, 0.34f, 1.0f});
    solid(scene, room, "MarketCeiling", vc::MeshKind::Box, {0.0f, 6.1f, 2.0f}, {14.0f, 0.2f, 12.0f},
          {0.18f, 0.18f, 0.22f, 1.0f});
    // Light strips on the back wall and the ceiling, drawn at full brightness.
    const vc::Color glow{0.85f, 0.92f, 1.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // Gives x positions -3, 0 and 3. The strips' depth of 5.88 puts them at the front face of
        // the back wall, which is at 5.9, so they stand out from it without a gap.
        const float x = -3.0f + 3.0f * static_cast<float>(i);
        solid(scene, room, "MarketWallStrip" + std::to_string(i), vc::MeshKind::Box, {x, 3.2f, 5.88f},
              {0.12f, 5.0f, 0.05f}, glow, true);
    }
    solid(scene, room, "MarketCeilingPanel", vc::MeshKind::Box, {-1.2f, 5.98f, 2.0f}, {2.6f, 0.05f, 2.6f}, glow, true);
    // The shared centre of stage, rim and model. Move the stage by changing this value, but note
    // that the ceiling panel repeats its x and z as plain numbers.
    const vc::Vec3 stage{-1.2f, 0.0f, 2.0f};
    solid(scene, room, "MarketStage", vc::MeshKind::Cylinder, stage + vc::Vec3{0.0f, 0.15f, 0.0f}, {2.4f, 0.15f, 2.4f},
          {0.30f, 0.32f, 0.40f, 1.0f});
    solid(scene, room, "MarketStageRim", vc::MeshKind::Cylinder, stage + vc::Vec3{0.0f, 0.05f, 0.0f},
          {2.7f, 0.05f, 2.7f}, {1.0f, 0.75f, 0.25f, 1.0f}, true);

    vc::GameObject& key = scene.create_object("MarketLight", &room);
    key.transform().set_euler_angles(vc::Vec3{35.0f, 20.0f, 0.0f});
    auto& light = key.add_component<vc::Light>();
    light.color = vc::Color{1.0f, 0.97f, 0.92f, 1.0f};
    light.intensity = 1.15f;

    vc::GameObject& eye = scene.create_object("MarketCamera", &room);
    // The tag lets code that looks for the main camera by tag find this one while the street
    // camera is off.
    eye.set_tag("MainCamera");
    // The camera looks towards the back wall from x 0.4 while the model stands at x -1.2, so the
    // figure appears left of centre. That leaves the right side of the screen to the tab panels.
    eye.transform().set_local_position(vc::Vec3{0.4f, 1.3f, -1.3f});
    eye.transform().set_euler_angles(vc::Vec3{4.0f, 0.0f, 0.0f});
    auto& cam = eye.add_component<vc::Camera>();
    cam.field_of_view = 50.0f;
    cam.near_clip_plane = 0.1f;
    cam.far_clip_plane = 40.0f;
    cam.background = vc::Color{0.08f, 0.08f, 0.12f, 1.0f};

    // The preview model: the hero's figure and fight animations, without its body or controller.
    Preview p;
    vc::GameObject& model = scene.create_object("MarketPreviewPlayer", &room);
    // The stage cylinder is centred at 0.15 with a half height of 0.15, so its top is at 0.3,
    // where the model's feet go.
    model.transform().set_local_position(stage + vc::Vec3{0.0f, 0.3f, 0.0f});
    model.transform().set_euler_angles(vc::Vec3{0.0f, 200.0f, 0.0f});
    // A capsule mesh is 2 units tall at scale 1, hence the doubling: a scale of 0.9 gives a height
    // of 1.8. The same figure is the fallback when the hero has no renderer.
    const float height = c.Player_render ? c.Player_render->transform().local_scale().y * 2.0f : 1.8f;
    vc::GameObject& body = scene.create_object("Body", &model);
    // The body copies the hero's placement and scale so the preview has the same proportions.
    // Without a renderer it keeps the default transform, and below it is white with no texture
    // name.
    if (c.Player_render) {
        body.transform().set_local_position(c.Player_render->transform().local_position());
        body.transform().set_local_scale(c.Player_render->transform().local_scale());
    }
    auto& skin = body.add_component<vc::MeshRenderer>(
        vc::MeshKind::Capsule, c.Player_render ? c.Player_render->material.color : vc::Color{1.0f, 1.0f, 1.0f, 1.0f});
    skin.material.main_texture = c.Player_render ? c.Player_render->material.main_texture : std::string();
    auto& animator = model.add_component<vc::Animator>();
    animator.set_controller(content::hero::hero_preview_animator_controller());
    model.add_component<vc::HumanoidRig>().height = height;
    add_character_shadow(model, height);
    auto& clothes = model.add_component<::ui::market_clothes_start_texture_selection>();
    clothes.clothes = c.clothes_texture;
    // Points the outfit component at the preview's renderer, so what it changes is the figure on
    // the stage and not the hero. MarketAutopilot's summary reads the texture name from this same
    // renderer.
    clothes.player_clone.reset(&skin);
    auto& combos = model.add_component<::ui::Melee_combat_system_market_ui>();
    // The show-reels play on the preview's own animator, which leaves the hero's animation alone.
    combos.dummy_player_anim.reset(&animator);
    // Sits on the model's root, so body and shadow turn together.
    model.add_component<PreviewTurn>();
    p.model = &model;
    p.skin = &skin;
    p.combos = &combos;
    return p;
}

// The guns tab: the gun store's list (an entry per gun, each with its detail panel: the price,
// the four figures with their caps, upgrade costs and buttons, buy and equip) and the buttons
// that close and open it.
vc::GameObject& build_guns_tab(vc::GameObject& tabs, ::hero::Player_Tps_Controller& c,
                               std::vector<vc::Weak<vc::GameObject>> posters, vc::GameObject*& pistol_entry) {
    vc::GameObject& tab = UiBuilder::stretched(tabs, "GunsSystem").game_object();
    // Behind the store panel: the button that opens it again once closed.
    vc::Button& reopen =
        UiBuilder::button(tab, "OpenGunStore", anchor::kCenter, {260.0f, 64.0f}, {0.0f, 0.0f}, "Gun store", kBlue);
    white_caption(reopen);
    // Created after the reopen button, so the store covers it. The button comes into view when the
    // store is closed.
    vc::GameObject& store = UiBuilder::stretched(tab, "GunStore").game_object();
    store.add_component<vc::Image>().color = vc::Color{0.05f, 0.06f, 0.10f, 0.97f};
    auto& opener = store.add_component<::ui::stroreopen>();
    // The opener takes over the list of references. The posters themselves stay children of the
    // market screen.
    opener.guns_poster_features = std::move(posters);
    opener.store.reset(&store);
    // Bound here and not where the button is made, because the opener it calls did not exist yet.
    reopen.on_click.add(opener, "open_store");
    text(store, "GunStoreTitle", anchor::kTopLeft, {20.0f, -12.0f}, {300.0f, 40.0f}, "Guns", 32.0f,
         vc::TextAlign::MiddleLeft);
    button(store, "CloseGunStore", anchor::kTopRight, {-14.0f, -12.0f}, {110.0f, 44.0f}, "Close", opener, "cross", {},
           kOrange);

    // Entries go down the left side at y -70, -138, -206 and so on. They are 56 high, so a step of
    // 68 leaves 12 between them.
    float y = -70.0f;
    // Taken by reference, because the loop stores the new labels and buttons in the hero's own gun
    // records. With a copy those references would be lost.
    for (::hero::Guns& g : c.guns) {
        // The gun's name serves as object name, caption and operation argument. Two guns with the
        // same name could not be told apart by the operations.
        const std::string n = g.name();
        // The entry's press opens its detail panel (the gun list's own operation, bound once it is there).
        vc::Button& entry = UiBuilder::button(store, n, anchor::kTopLeft, {150.0f, 56.0f}, {16.0f, y}, n, kBlue);
        white_caption(entry);
        // Stays null when no gun has exactly this name, and the caller then makes no marker for
        // it.
        if (n == "Pistol") pistol_entry = &entry.game_object();
        y -= 68.0f;

        vc::GameObject& detail =
            UiBuilder::element(store, n + "Detail", anchor::kTopRight, {400.0f, 440.0f}, {-14.0f, -66.0f})
                .game_object();
        detail.add_component<vc::Image>().color = vc::Color{0.12f, 0.14f, 0.2f, 0.9f};
        text(detail, n + "DetailTitle", anchor::kTopLeft, {16.0f, -8.0f}, {200.0f, 40.0f}, n, 30.0f,
             vc::TextAlign::MiddleLeft);
        g.gun_price_text.reset(&text(detail, n + "Price", anchor::kTopRight, {-16.0f, -8.0f}, {160.0f, 40.0f},
                                     std::to_string(g.gun_prize) + "$", 28.0f, vc::TextAlign::MiddleRight));
        // Holds pointers to the gun's own fields, so one loop can build a row and store its
        // widgets in the right places. `cap` may be null, as it is for Bullets, and then no cap
        // label is made.
        struct Row {
            const char* what;
            vc::Weak<vc::Label>* figure;
            vc::Weak<vc::Label>* cap;
            vc::Weak<vc::Label>* cost;
            vc::Weak<vc::Button>* upgrade;
            const char* operation;
        };
        const Row rows[] = {
            {"Damage", &g.gun_damage_text_store, &g.gun_max_damage_text_store, &g.damage_increment_cost_text_store,
             &g.damage_increment_btn, "damage_increment_store"},
            {"ClipSize", &g.gun_clipsize_text_store, &g.gun_max_clipsize_text_store,
             &g.clipsize_increment_cost_text_store, &g.clipsize_increment_btn, "clipsize_increment_store"},
            {"Bullets", &g.gun_bullets_text_store, nullptr, &g.bullets_increment_cost_text_store,
             &g.bullets_increment_btn, "bullets_increment_store"},
            {"Range", &g.gun_range_text_store, &g.gun_max_range_text_store, &g.range_increment_cost_text_store,
             &g.range_increment_btn, "gunrange_increment_store"},
        };
        // Rows start at -64, -140, -216 and -292. The last upgrade button ends at -342, above the
        // equip and buy buttons, whose tops are at -370 in the 440 high panel.
        float ry = -64.0f;
        for (const Row& r : rows) {
            const std::string w = n + r.what;
            // The figure shows the plain row name, such as "Damage", until something else is
            // written to it.
            r.figure->reset(&text(detail, w + "Figure", anchor::kTopLeft, {16.0f, ry}, {200.0f, 30.0f}, r.what, 20.0f,
                                  vc::TextAlign::MiddleLeft));
            if (r.cap)
                r.cap->reset(&text(detail, w + "Cap", anchor::kTopLeft, {16.0f, ry - 28.0f}, {200.0f, 26.0f}, "", 17.0f,
                                   vc::TextAlign::MiddleLeft));
            r.cost->reset(&text(detail, w + "Cost", anchor::kTopLeft, {210.0f, ry - 10.0f}, {80.0f, 36.0f}, "", 20.0f,
                                vc::TextAlign::MiddleRight));
            vc::Button& up = button(detail, w + "Upgrade", anchor::kTopRight, {-14.0f, ry - 6.0f}, {90.0f, 44.0f}, "Up",
                                    c, r.operation, vc::OpArg(n), kGreen);
            // At build time the upgrades can be pressed just for a gun that is marked as equipped.
            up.interactable = g.equipped_gun_bool;
            r.upgrade->reset(&up);
            ry -= 76.0f;
        }
        // Equip and Buy have places of their own, 100 to either side of the middle. With widths of
        // 170 they leave 30 between them, so both can be visible at once.
        vc::Button& equip = button(detail, n + "Equip", anchor::kBottom, {-100.0f, 14.0f}, {170.0f, 56.0f}, "Equip", c,
                                   "Equipped", vc::OpArg(n));
        equip.game_object().set_active(false);  // shown once the gun is owned
        g.Eqp_btn.reset(&equip.game_object());
        // The buy button is the panel's last child: the list makes it usable with its panel.
        g.buy_btn.reset(&button(detail, n + "Buy", anchor::kBottom, {100.0f, 14.0f}, {170.0f, 56.0f}, "Buy", c, "Buy",
                                vc::OpArg(n), kGreen));
        // The detail panels share one corner, so they would cover each other if several were
        // active. Comparing addresses leaves the first gun's panel open at the start.
        detail.set_active(&g == &c.guns.front());
    }
    return tab;
}

// The clothes tab: a card per outfit with its price, a try-on for the preview model, the buy
// button and (once owned) the wear button.
vc::GameObject& build_clothes_tab(vc::GameObject& tabs, ::hero::Player_Tps_Controller& c) {
    vc::GameObject& tab = UiBuilder::stretched(tabs, "ClothesSystem").game_object();
    tab.add_component<vc::Image>().color = kPanel;
    text(tab, "ClothesTitle", anchor::kTopLeft, {20.0f, -12.0f}, {300.0f, 40.0f}, "Outfits", 32.0f,
         vc::TextAlign::MiddleLeft);
    // The texture name identifies an outfit throughout: it names the card's widgets and is the
    // argument of the operations, so it must differ between outfits.
    for (std::size_t i = 0; i < c.clothes_system.size(); ++i) {
        ::hero::clothes_store_system& o = c.clothes_system[i];
        // Cards fill two columns row by row. Index 3 has column 1 and row 1, so x is 16 + 290 =
        // 306 and y is -64 - 215 = -279. The tab area is 600 by 560, which holds two such rows of
        // 200 high cards.
        const float x = 16.0f + 290.0f * static_cast<float>(i % 2);
        const float y = -64.0f - 215.0f * static_cast<float>(i / 2);
        vc::GameObject& card =
            UiBuilder::element(tab, "Outfit" + std::to_string(i + 1), anchor::kTopLeft, {276.0f, 200.0f}, {x, y})
                .game_object();
        card.add_component<vc::Image>().color = vc::Color{0.12f, 0.14f, 0.2f, 0.9f};
        // A swatch of the outfit's own texture.
        UiBuilder::image(card, o.texture + "Swatch", anchor::kTopLeft, {64.0f, 64.0f}, {12.0f, -12.0f},
                         vc::Color{1.0f, 1.0f, 1.0f, 1.0f}, o.texture);
        text(card, o.texture + "Name", anchor::kTopLeft, {88.0f, -12.0f}, {180.0f, 32.0f}, outfit_title(o.texture),
             24.0f, vc::TextAlign::MiddleLeft);
        // A price of 0 reads "Free"; a price of 500 reads "500$".
        text(card, o.texture + "Price", anchor::kTopLeft, {88.0f, -44.0f}, {180.0f, 30.0f},
             o.amount_to_buy_this_dress == 0 ? std::string("Free") : std::to_string(o.amount_to_buy_this_dress) + "$",
             22.0f, vc::TextAlign::MiddleLeft);
        // Trying on passes the same texture name as buying but calls a different operation.
        button(card, o.texture + "Try", anchor::kBottomLeft, {12.0f, 12.0f}, {120.0f, 52.0f}, "Try on", c,
               "just_show_reel_on_player", vc::OpArg(o.texture));
        vc::Button& buy = button(card, o.texture + "Buy", anchor::kBottomRight, {-12.0f, 12.0f}, {120.0f, 52.0f}, "Buy",
                                 c, "change_material_texture", vc::OpArg(o.texture), kGreen);
        o.buy_button.reset(&buy.game_object());
        // Wear lies exactly over Buy and calls the same operation with the same argument. One of
        // the two must be hidden at any time, and the controller has to work out from its own data
        // whether the outfit is being bought or put on.
        vc::Button& wear = button(card, o.texture + "Wear", anchor::kBottomRight, {-12.0f, 12.0f}, {120.0f, 52.0f},
                                  "Wear", c, "change_material_texture", vc::OpArg(o.texture), kOrange);
        wear.game_object().set_active(false);  // shown once the outfit is owned
        o.equipped_btn.reset(&wear.game_object());
    }
    return tab;
}

// The melee tab: each combo set with a show-reel button for the preview model; the first set is
// always there to choose, the other two are bought first.
vc::GameObject& build_melee_tab(vc::GameObject& tabs, ::hero::Player_Tps_Controller& c,
                                ::ui::Melee_combat_system_market_ui& reel) {
    vc::GameObject& tab = UiBuilder::stretched(tabs, "MeleeCombatSystem").game_object();
    tab.add_component<vc::Image>().color = kPanel;
    text(tab, "MeleeTitle", anchor::kTopLeft, {20.0f, -12.0f}, {300.0f, 40.0f}, "Fighting styles", 32.0f,
         vc::TextAlign::MiddleLeft);
    const char* const names[3] = {"Fists", "Street", "Master"};
    // The first price is fixed at 0 and shows as "Free"; the others come from the controller. Both
    // arrays are indexed with `set - 1`, because the sets are numbered from 1.
    const int prices[3] = {0, c.price_combo_2, c.price_combo_3};
    for (int set = 1; set <= 3; ++set) {
        const std::string id = "Combo" + std::to_string(set);
        // Rows start at -70, -210 and -350. They are 124 high, so 16 is left between them.
        const float y = -70.0f - 140.0f * static_cast<float>(set - 1);
        vc::GameObject& row =
            UiBuilder::element(tab, id + "Row", anchor::kTopLeft, {560.0f, 124.0f}, {16.0f, y}).game_object();
        row.add_component<vc::Image>().color = vc::Color{0.12f, 0.14f, 0.2f, 0.9f};
        text(row, id + "Name", anchor::kTopLeft, {14.0f, -8.0f}, {260.0f, 36.0f}, names[set - 1], 28.0f,
             vc::TextAlign::MiddleLeft);
        text(row, id + "Price", anchor::kTopLeft, {14.0f, -46.0f}, {260.0f, 30.0f},
             prices[set - 1] == 0 ? std::string("Free") : std::to_string(prices[set - 1]) + "$", 22.0f,
             vc::TextAlign::MiddleLeft);
        // The operation name is put together from the number, as in "Show_Reel_combo3", and runs
        // on the preview's component and not on the hero. MarketAutopilot presses this button by
        // its object name, "Combo3ShowReel".
        button(row, id + "ShowReel", anchor::kRight, {-178.0f, 0.0f}, {150.0f, 56.0f}, "Show", reel,
               "Show_Reel_combo" + std::to_string(set));
        vc::GameObject* icon = combo_icon(c, set);
        // The controller receives the set's icon object as argument, which may be null if no icon
        // was found. For set 2 the operation is "fight_combo2_Equipped".
        vc::Button& equip = button(row, id + "Equip", anchor::kRight, {-14.0f, 0.0f}, {150.0f, 56.0f}, "Equip", c,
                                   "fight_combo" + std::to_string(set) + "_Equipped", vc::OpArg(icon), kOrange);
        // The first set has nothing to buy, so its Equip button stays visible and no references
        // are stored for it.
        if (set == 1) continue;
        // Buy takes the same place as Equip, so the lines below hide Equip and hand both to the
        // controller, which needs the references to swap them.
        vc::Button& buy = button(row, id + "Buy", anchor::kRight, {-14.0f, 0.0f}, {150.0f, 56.0f}, "Buy", c,
                                 "fight_combo" + std::to_string(set) + "_Buy", {}, kGreen);
        equip.game_object().set_active(false);  // shown once the set is bought
        (set == 2 ? c.buy_combo2_btn : c.buy_combo3_btn).reset(&buy.game_object());
        (set == 2 ? c.Equipped_combo2_btn : c.Equipped_combo3_btn).reset(&equip.game_object());
    }
    return tab;
}

// The instant-buy panel: the hero's health and stamina upgrades with their prices, and close.
vc::GameObject& build_instant_buy(vc::GameObject& root, ::ui::UI_Manager& m, ::hero::Player_Tps_Controller& c) {
    vc::GameObject& panel = UiBuilder::stretched(root, "InstantBuyPanel").game_object();
    panel.add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.7f};
    vc::GameObject& box =
        UiBuilder::element(panel, "InstantBuyBox", anchor::kCenter, {640.0f, 380.0f}, {0.0f, 0.0f}).game_object();
    box.add_component<vc::Image>().color = kPanel;
    text(box, "InstantBuyTitle", anchor::kTop, {0.0f, -14.0f}, {500.0f, 50.0f}, "Quick buy", 40.0f,
         vc::TextAlign::MiddleCenter);
    // One entry per upgrade. `price` points to the controller's reference to a HUD label, which
    // may be empty, and `step` is the amount shown in the title, so a step of 20 reads "More
    // health +20".
    const struct {
        const char* name;
        const char* title;
        const vc::Weak<vc::Label>* price;
        const char* operation;
        int step;
    } rows[] = {
        {"Health", "More health", &c.show_price_btn_health_text, "health_increment_functionality",
         c.player_health_increment_storething},
        {"Stamina", "More stamina", &c.show_price_btn_stamina_text, "stamina_increment_functionality",
         c.player_stamina_increment_storething},
    };
    // The two rows lie at y 50 and -30, between the title at the top and Close at the bottom.
    float y = 50.0f;
    for (const auto& r : rows) {
        const std::string n = r.name;
        text(box, n + "UpgradeTitle", anchor::kCenter, {-150.0f, y}, {300.0f, 40.0f},
             std::string(r.title) + " +" + std::to_string(r.step), 26.0f, vc::TextAlign::MiddleLeft);
        // The price label is the hero's own, moved here from the HUD. If it was never made, the
        // row simply has no price, and title and button still work.
        if (*r.price)
            adopt(*r.price, box, anchor::kCenter, {110.0f, 40.0f}, {70.0f, y}).alignment = vc::TextAlign::MiddleRight;
        button(box, n + "UpgradeBuy", anchor::kCenter, {220.0f, y}, {140.0f, 56.0f}, "Buy", c, r.operation, {}, kGreen);
        y -= 80.0f;
    }
    // Closing is the manager's job, while the purchases above go to the controller.
    button(box, "CloseInstantBuy", anchor::kBottom, {0.0f, 18.0f}, {200.0f, 56.0f}, "Close", m, "close_instant_buy", {},
           kOrange);
    panel.set_active(false);
    return panel;
}

}  // namespace

// Needs a manager from `build_game_menus`, a hero with a controller and the HUD's market balance
// label. The room comes first because the melee tab needs the preview's combo player, and the
// posters come before the guns tab because its store opener takes them. The returned object is the
// room, which is still inactive.
vc::GameObject& build_market_room(vc::Scene& scene, ::ui::UI_Manager& m, const hero::HeroParts& hero) {
    ::hero::Player_Tps_Controller& c = *hero.controller;
    vc::GameObject& root = m.game_object();  // the game menus' canvas

    // The room, away from the streets, hidden until the market opens.
    vc::GameObject& room = scene.create_object("MarketRoomWithCam");
    // The contents are placed relative to this object, so this one move takes the whole room away
    // from the streets.
    room.transform().set_position(vc::Vec3{0.0f, kMarketRoomDepth, 0.0f});
    const Preview preview = build_room(scene, room, c);
    auto& view = room.add_component<MarketRoomView>();
    // The market screen lives on the menus' canvas, so that canvas's order is the limit below
    // which others are put aside.
    if (auto* canvas = root.get_component<vc::Canvas>()) view.market_sort_order = canvas->sort_order;
    // From here on, activating this object is what opens the market view, because MarketRoomView
    // does its work when it is enabled and disabled.
    room.set_active(false);
    m.market_room_with_cam.reset(&room);
    m.selection_ui = c.player_control_ui;

    // The gameplay screen: the market and instant-buy buttons beside Pause, and the market's marker.
    vc::Button& market_btn = button(root, "MarketButton", anchor::kTop, {170.0f, -16.0f}, {150.0f, 56.0f}, "Market", m,
                                    "market_btn_click", {}, kOrange);
    // Mirrors the Market button on the other side of Pause. Pause is 140 wide and reaches 70 from
    // the middle, while these are 150 wide around 170 and begin at 95, which leaves 25 between
    // them.
    vc::Button& quick_btn = button(root, "InstantBuyButton", anchor::kTop, {-170.0f, -16.0f}, {150.0f, 56.0f},
                                   "Quick buy", m, "Instant_Buy_things", {}, kGreen);
    // The loop below moves the listed objects to index 0 in turn, each pushing the earlier ones
    // up. The marker is moved last and therefore ends lowest, beneath the button it frames.
    m.market_button_guidence.reset(
        &marker(root, "MarketButtonGuidence", anchor::kTop, {170.0f, -8.0f}, {150.0f, 56.0f}));
    // Under the panels of the menus (they are the canvas's later children), so an open pause panel
    // keeps its taps from these buttons.
    for (vc::GameObject* o : {&quick_btn.game_object(), &market_btn.game_object(), m.market_button_guidence.get()})
        o->transform().set_sibling_index(0);
    // `build_game_menus` returns no references to these two, so they are found by name among the
    // canvas's direct children. Renaming them there without changing this list would leave them
    // visible over the market.
    for (const char* name : {"PauseButton", "OfferGameplay"}) {
        for (vc::Transform* child : root.transform().children()) {
            if (child->game_object().name() == name) view.hide_while_open.emplace_back(&child->game_object());
        }
    }
    view.hide_while_open.emplace_back(&market_btn.game_object());
    view.hide_while_open.emplace_back(&quick_btn.game_object());

    // The market screen over the room.
    vc::GameObject& market = UiBuilder::stretched(root, "MarketUI").game_object();
    // A clear backdrop over the whole room: a click beside the buttons stays the market's and
    // never locks the cursor for mouse look.
    market.add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.0f};
    vc::GameObject& bar = UiBuilder::stretched(market, "MarketTopBar").game_object();
    auto* bar_element = bar.get_component<vc::UiElement>();
    // Equal y anchors at the top with x from 0 to 1 stretch the bar across the full width. A size
    // delta of 0 by 84 then adds no width and sets the height, and the top pivot makes the bar
    // hang down from the screen's edge.
    bar_element->anchor_min = vc::Vec2{0.0f, 1.0f};
    bar_element->anchor_max = vc::Vec2{1.0f, 1.0f};
    bar_element->pivot = vc::Vec2{0.5f, 1.0f};
    bar_element->size_delta = vc::Vec2{0.0f, 84.0f};
    bar_element->anchored_position = vc::Vec2{0.0f};
    bar.add_component<vc::Image>().color = vc::Color{0.03f, 0.03f, 0.06f, 0.85f};
    text(bar, "MarketTitle", anchor::kLeft, {24.0f, 0.0f}, {200.0f, 50.0f}, "Market", 38.0f, vc::TextAlign::MiddleLeft);
    // The market's balance is the hero's market label too, so a purchase or a collected offer
    // shows at once.
    vc::RichLabel& balance = adopt(c.total_score_market, bar, anchor::kRight, {170.0f, 50.0f}, {-165.0f, 0.0f});
    balance.font_size = 34.0f;
    balance.alignment = vc::TextAlign::MiddleRight;
    // The manager and the hero's controller now refer to the same label, so there is no second
    // balance to keep up to date.
    m.total_score_market.reset(&balance);
    // Exit runs `restart`, the same operation as the Restart button of the pause panel, and not a
    // closing operation of its own.
    button(bar, "MarketExit", anchor::kRight, {-16.0f, 0.0f}, {130.0f, 56.0f}, "Exit", m, "restart", {}, kOrange);

    // Three buttons of 200 in a width of 660, set left, centre and right, leave 30 between them.
    // The row is moved 70 to the left to make room for the balance and Exit.
    vc::GameObject& tab_buttons =
        UiBuilder::element(bar, "MarketTabs", anchor::kCenter, {660.0f, 60.0f}, {-70.0f, 0.0f}).game_object();
    button(tab_buttons, "GunsTabButton", anchor::kLeft, {0.0f, 0.0f}, {200.0f, 56.0f}, "Guns", m,
           "guns_button_clicked");
    button(tab_buttons, "ClothesTabButton", anchor::kCenter, {0.0f, 0.0f}, {200.0f, 56.0f}, "Clothes", m,
           "clothes_button_clicked");
    button(tab_buttons, "MeleeTabButton", anchor::kRight, {0.0f, 0.0f}, {200.0f, 56.0f}, "Melee", m,
           "Melee_Combat_button_clicked");

    // The offer, collected into the balance.
    vc::GameObject& offer =
        UiBuilder::element(market, "MarketOfferRow", anchor::kBottom, {440.0f, 70.0f}, {-330.0f, 14.0f}).game_object();
    offer.add_component<vc::Image>().color = vc::Color{0.03f, 0.03f, 0.06f, 0.8f};
    // The manager keeps a separate label for the offer on the gameplay screen, the pause panel and
    // here, so a change of the offer has to be written to all three.
    m.text_mesh_reward_money_decide_text_market.reset(
        &UiBuilder::rich_label(offer, "MarketOffer", anchor::kLeft, {200.0f, 50.0f}, {16.0f, 0.0f}, "", 34.0f));
    m.text_mesh_reward_money_decide_text_market->alignment = vc::TextAlign::MiddleLeft;
    m.text_mesh_reward_money_decide_text_market->color = vc::Color{0.4f, 1.0f, 0.4f, 1.0f};
    button(offer, "MarketCollect", anchor::kRight, {-12.0f, 0.0f}, {180.0f, 54.0f}, "Collect", m,
           "show_rewarded_to_collect_money", {}, kGreen);

    // What is new in the store, on the market's first view until the guns tab opens.
    std::vector<vc::Weak<vc::GameObject>> posters;
    const char* const features[2][2] = {{"GunsPosterUpgrades", "Upgrade damage, clip, bullets and range"},
                                        {"GunsPosterOutfits", "New outfits and fighting styles"}};
    for (int i = 0; i < 2; ++i) {
        // The posters sit at y 90 and -50. With a height of 110, that leaves 30 between them.
        vc::GameObject& poster = UiBuilder::element(market, features[i][0], anchor::kRight, {520.0f, 110.0f},
                                                    {-30.0f, 90.0f - 140.0f * static_cast<float>(i)})
                                     .game_object();
        poster.add_component<vc::Image>().color = vc::Color{0.55f, 0.12f, 0.12f, 0.88f};
        text(poster, std::string(features[i][0]) + "Text", anchor::kCenter, {0.0f, 0.0f}, {480.0f, 90.0f},
             features[i][1], 26.0f, vc::TextAlign::MiddleCenter);
        // Collected for the store opener in the guns tab. Being created before the tab panels, the
        // posters also lie beneath them.
        posters.emplace_back(&poster);
    }

    // The three tabs share one place on the right of the screen; none shows until one is chosen.
    vc::GameObject& tabs =
        UiBuilder::element(market, "MarketTabPanels", anchor::kRight, {600.0f, 560.0f}, {-16.0f, -30.0f}).game_object();
    vc::GameObject* pistol_entry = nullptr;
    vc::GameObject& guns = build_guns_tab(tabs, c, posters, pistol_entry);
    vc::GameObject& clothes = build_clothes_tab(tabs, c);
    vc::GameObject& melee = build_melee_tab(tabs, c, *preview.combos);
    // The tabs are switched off after they are built. They fill the same area, so the manager
    // should show one at a time through the references set below.
    for (vc::GameObject* t : {&guns, &clothes, &melee}) t->set_active(false);
    m.guns_system.reset(&guns);
    m.clothes_system.reset(&clothes);
    m.melee_combat_system.reset(&melee);

    // The tutorial's markers of the market steps: the guns tab, then the pistol's entry.
    m.Guns_selection_guidence.reset(
        &marker(tab_buttons, "GunsSelectionGuidence", anchor::kLeft, {-8.0f, 0.0f}, {200.0f, 56.0f}));
    // The marker is a child of the store panel and so disappears with it. Its fixed place, 8
    // outside an entry at x 16 and y -70, fits the first entry of the list, so it frames the
    // pistol as long as that gun comes first.
    if (pistol_entry)
        m.pistol_btn_guidence.reset(&marker(pistol_entry->transform().parent()->game_object(), "PistolBtnGuidence",
                                            anchor::kTopLeft, {8.0f, -62.0f}, {150.0f, 56.0f}, HintAt::Left));
    // Hides the market screen with everything in it. The room and this screen are separate
    // objects, so opening the market means activating both.
    market.set_active(false);
    m.market_ui.reset(&market);

    // Built after the market and the menus' panels, so as a later child of the canvas it covers
    // them when it is open.
    m.instant_buy_panel.reset(&build_instant_buy(root, m, c));
    // Goes on the canvas object and not on the room, because its first press has to happen while
    // the room is still inactive.
    if (MarketAutopilot::enabled_for_run) root.add_component<MarketAutopilot>();
    return room;
}

}  // namespace content::ui
