#include "content/ui/CityTutorial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/hero/HeroPrefab.h"
#include "content/ui/MenuAutopilot.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "foundation/Save_Playerpref.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/gun_on.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "ui/Tutorial_ingame.h"
#include "ui/UI_Manager.h"
#include "ui/small_tutorial.h"

namespace content::ui {

namespace {

using vc::Color;
using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;
using ::ui::Tutorial_ingame;

const Color kMarkerColor{1.0f, 0.55f, 0.1f, 0.92f};
constexpr float kMarkerHeight = 46.0f;
constexpr float kMarkerFont = 24.0f;

// Wide enough for its text on one line.
Vec2 marker_size(const std::string& text) {
    return Vec2(40.0f + 0.56f * kMarkerFont * static_cast<float>(text.size()), kMarkerHeight);
}

// A guidance marker: a tag beside the control it points at (an on-screen control by name, or a
// UI element), kept beside it as the window changes size. While shown it also rings the control.
class GuideMarker : public vc::Component {
public:
    std::string control;              // an on-screen control, or
    vc::Weak<vc::UiElement> element;  // a UI element
    Vec2 side{0.0f, 1.0f};            // where the tag sits from the control: above, below, left or right

    void on_enable() override {
        ring(true);
        place();
    }
    void on_disable() override { ring(false); }
    void late_update() override { place(); }

private:
    void ring(bool on) {
        if (control.empty()) return;
        if (auto* touch = scene().find_system<vc::TouchControls>()) {
            if (vc::TouchControl* c = touch->find(control)) c->highlighted = on;
        }
    }
    // The control's centre and half size in canvas units of the marker's own canvas.
    bool target(vc::Canvas& canvas, Vec2& centre, Vec2& half) {
        const float units = canvas.scale_factor();
        if (vc::UiElement* e = element.get()) {
            const vc::UiRect r = e->screen_rect();
            centre = r.center() / units;
            half = r.size * 0.5f / units;
            return true;
        }
        auto* touch = scene().find_system<vc::TouchControls>();
        vc::TouchControl* c = touch ? touch->find(control) : nullptr;
        if (!c) return false;
        const Vec2 px = canvas.pixel_size();
        const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
        const Vec2 p = touch->centre_px(*c, w, h);  // from the top-left
        centre = Vec2(p.x, px.y - p.y) / units;
        half = Vec2(touch->radius_px(*c, w, h) / units);
        return true;
    }
    void place() {
        auto* me = game_object().get_component<vc::UiElement>();
        vc::Canvas* canvas = me ? me->canvas() : nullptr;
        Vec2 centre, half;
        if (!canvas || !target(*canvas, centre, half)) return;
        const Vec2 own = me->size_delta;
        Vec2 at = centre + side * (half + own * 0.5f + Vec2(10.0f));
        // Kept on the screen.
        const Vec2 lo = own * 0.5f, hi = glm::max(lo, canvas->size() - own * 0.5f);
        at = glm::clamp(at, lo, hi);
        me->anchor_min = me->anchor_max = Vec2(0.0f);
        me->pivot = Vec2(0.5f);
        me->anchored_position = at;
    }
};

// A marker that no control hides by itself: once the player has used what it points at (held
// one of `buttons`, or moved the stick) for `hold_seconds`, it goes and the next panel follows.
class GuideMovesOnAfterUse : public vc::Component {
public:
    std::vector<std::string> buttons;
    bool stick = false;
    float hold_seconds = 0.5f;
    float next_after = 2.0f;

    void on_enable() override { used_ = 0.0f; }
    void update() override {
        const vc::Input& in = input();
        bool using_it = stick && std::abs(in.axis("Horizontal")) + std::abs(in.axis("Vertical")) > 0.2f;
        for (const std::string& b : buttons) using_it = using_it || in.button(b);
        used_ = using_it ? used_ + time().delta_time() : 0.0f;
        if (used_ >= hold_seconds) Tutorial_ingame::guided_action_next_panel(&game_object(), next_after);
    }

private:
    float used_ = 0.0f;
};

// The market's buy marker when the gun it points at is owned already (no buy button shows): the
// step passes straight on to the exit marker.
class SkipWhenTargetHidden : public vc::Component {
public:
    vc::Weak<vc::GameObject> target, next;
    void update() override {
        vc::GameObject* t = target.get();
        if (!t || !t->active_self()) Tutorial_ingame::guided_action_next_marker(&game_object(), next.get());
    }
};

// On a panel the player must click: a click into the view locks the cursor for mouse look, so
// the cursor is freed and shown when the panel comes.
class FreeCursorWhileShown : public vc::Component {
public:
    void on_enable() override {
        input().set_cursor_locked(false);
        input().set_cursor_visible(true);
    }
};

// After the mission controller has woken: the tutorial hands over to it, and the first mission
// destination after the tutorial is the one the story points at meanwhile.
class TutorialMissionLink : public vc::Component {
public:
    vc::Weak<Tutorial_ingame> tutorial;
    void start() override {
        if (tutorial) tutorial->missions_system = ::missions::Mission_Generic_System::instance;
    }
    void late_update() override {
        Tutorial_ingame* t = tutorial.get();
        ::missions::Mission_Generic_System* m = t ? t->missions_system.get() : nullptr;
        if (m && m->destiny_point_selected) t->Next_Destination = m->destiny_point_selected;
    }
};

vc::GameObject* find_any(vc::Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects()) {
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

vc::GameObject& marker(vc::GameObject& parent, const std::string& name, const std::string& text) {
    const Vec2 size = marker_size(text);
    vc::UiElement& e = UiBuilder::element(parent, name, anchor::kBottomLeft, size);
    auto& back = e.game_object().add_component<vc::Image>();
    back.color = kMarkerColor;
    back.raycast_target = false;  // the control beside it keeps its touches
    vc::Label& l = UiBuilder::label(e.game_object(), name + "Text", anchor::kCenter, size - Vec2(8.0f), Vec2(0.0f),
                                    text, kMarkerFont);
    l.color = Color{0.08f, 0.05f, 0.02f, 1.0f};
    e.game_object().set_active(false);
    return e.game_object();
}
vc::GameObject& on_control(vc::GameObject& parent, const std::string& name, const std::string& control,
                           const std::string& text, Vec2 side = Vec2(0.0f, 1.0f)) {
    vc::GameObject& m = marker(parent, name, text);
    auto& g = m.add_component<GuideMarker>();
    g.control = control;
    g.side = side;
    return m;
}
vc::GameObject* on_element(vc::GameObject& parent, const std::string& name, vc::GameObject* target,
                           const std::string& text, Vec2 side) {
    vc::UiElement* e = target ? target->get_component<vc::UiElement>() : nullptr;
    if (!e) return nullptr;
    vc::GameObject& m = marker(parent, name, text);
    auto& g = m.add_component<GuideMarker>();
    g.element.reset(e);
    g.side = side;
    return &m;
}

struct Step {
    const char* key;
    const char* text;
    bool simple;                       // continue_simple: the next panel follows; else a marker does
    vc::GameObject* marker = nullptr;  // shown after the step; a step that needs one and has none is left out
};

// The one-shot tips on the pavement of the hero's start, one each side of it.
void build_tips(vc::Scene& scene, const Vec3& start) {
    struct Tip {
        const char* name;
        float along;  // along the pavement from the start (it runs along x)
        const char* text;
    };
    const Tip tips[] = {
        {"TipCars", 14.0f, "Cars: walk to a car's door and press Car (E)\nto take it. Get out the same way."},
        {"TipPolice", -14.0f, "Hurting people brings the police: watch the stars.\nKeep away until they fade."},
    };
    vc::Canvas& canvas = UiBuilder::canvas(scene, "TipCanvas", 21);
    vc::GameObject& root = scene.create_object("Tips");
    for (const Tip& t : tips) {
        vc::UiElement& panel = UiBuilder::element(canvas.game_object(), std::string(t.name) + "Panel", anchor::kCenter,
                                                  Vec2(760.0f, 240.0f));
        panel.game_object().add_component<vc::Image>().color = Color{0.08f, 0.09f, 0.13f, 0.95f};
        panel.game_object().add_component<FreeCursorWhileShown>();
        UiBuilder::label(panel.game_object(), "TipText", anchor::kCenter, Vec2(720.0f, 120.0f), Vec2(0.0f, 40.0f),
                         t.text, 28.0f);
        vc::GameObject& volume = scene.create_object(t.name, &root);
        volume.set_layer(foundation::layers::kIgnoreRaycast);
        volume.transform().set_position(start + Vec3(t.along, 1.0f, 0.0f));
        auto& box = volume.add_component<vc::BoxCollider>();
        box.set_size(Vec3(3.0f, 2.0f, 4.0f));
        box.set_is_trigger(true);
        auto& tip = volume.add_component<::ui::small_tutorial>();
        tip.small_tutorial_panel.reset(&panel.game_object());
        vc::Button& ok = UiBuilder::button(panel.game_object(), "TipOk", anchor::kBottom, Vec2(200.0f, 64.0f),
                                           Vec2(0.0f, 18.0f), "OK", Color{0.9f, 0.45f, 0.1f, 1.0f});
        ok.on_click.add(tip, "off_tutorial");
        panel.game_object().set_active(false);
    }
}

}  // namespace

void build_city_tutorial(vc::Scene& scene, const hero::HeroParts& hero) {
    vc::Canvas& canvas = UiBuilder::canvas(scene, "TutorialCanvas", 20);
    vc::GameObject& root = canvas.game_object();
    auto& tut = root.add_component<Tutorial_ingame>();
    root.add_component<TutorialMissionLink>().tutorial.reset(&tut);

    // The markers, beside the controls; each is set on the component whose control reacts to it.
    vc::GameObject& markers = UiBuilder::stretched(root, "TutorialMarkers").game_object();
    ::hero::Player_Tps_Controller* c = hero.controller;
    auto* motor = hero.hero ? hero.hero->get_component<::hero::ThirdPersonCharacter>() : nullptr;
    auto* look = hero.rig ? hero.rig->get_component<::hero::FreeLookCam>() : nullptr;
    vc::GameObject* look_marker = nullptr;
    vc::GameObject* run_marker = nullptr;
    vc::GameObject* jump_marker = nullptr;
    vc::GameObject* guns_marker = nullptr;
    if (look) {
        // Right of the middle, where a thumb drags to look.
        const std::string text = "Drag here to look around";
        vc::GameObject& m = marker(markers, "rotate_cam_guide", text);
        m.get_component<vc::UiElement>()->set_fixed(Vec2(0.62f, 0.62f), marker_size(text));
        look->rotate_cam_guide.reset(&m);
        look_marker = &m;
    }
    if (c) {
        run_marker = &on_control(markers, "run_joystick_guide", "Run", "Hold Run (Shift)", Vec2(-1.0f, 0.0f));
        c->run_joystick_guide.reset(run_marker);
    }
    if (motor) {
        jump_marker = &on_control(markers, "jump_joystick_guide", "Jump", "Jump (Space)", Vec2(-1.0f, 0.0f));
        motor->jump_joystick_guide.reset(jump_marker);
    }
    if (c) {
        // The quick-selection panel: its button, its "Pistol" entry, then aiming and firing.
        vc::GameObject* pistol_button = nullptr;
        for (std::size_t i = 0; i < c->guns.size() && i < c->instant_gun_buttons.size(); ++i) {
            if (c->guns[i].name() == "Pistol" && c->instant_gun_buttons[i])
                pistol_button = &c->instant_gun_buttons[i]->game_object();
        }
        guns_marker = on_element(markers, "instant_selection_guidence", find_any(scene, "InstantAction"),
                                 "Guns (G): pick a gun", Vec2(-1.0f, 0.0f));
        vc::GameObject* pistol_marker = on_element(markers, "instant_pistol_selection_guidence", pistol_button,
                                                   "Take the Pistol", Vec2(0.0f, 1.0f));
        vc::GameObject& fire_marker =
            on_control(markers, "overview_joystick_guide", "Fire", "Aim, then Fire (left click)", Vec2(0.0f, 1.0f));
        auto& fire = fire_marker.add_component<GuideMovesOnAfterUse>();
        fire.buttons = {"Fire"};
        fire.hold_seconds = 0.3f;
        if (guns_marker && pistol_marker) {
            c->instant_selection_guidence.reset(guns_marker);
            c->instant_pistol_selection_guidence.reset(pistol_marker);
            c->overview_joystick_guide.reset(&fire_marker);
        } else {
            guns_marker = nullptr;
        }
    }

    // The powers: flight (then steering it with the stick) and the football form.
    vc::GameObject* fly_marker = nullptr;
    vc::GameObject* football_marker = nullptr;
    if (c) {
        // Beside the powers' own buttons when the HUD has them, else beside the on-screen controls.
        auto beside = [&](const char* name, vc::GameObject* button, const char* control, const char* text) {
            vc::GameObject* m = on_element(markers, name, button, text, Vec2(-1.0f, 0.0f));
            return m ? m : &on_control(markers, name, control, text, Vec2(0.0f, 1.0f));
        };
        vc::GameObject& fly = *beside("fly_btn_guide", c->flyon_btn.get(), "Fly", "Fly (F)");
        vc::GameObject& steer =
            on_control(markers, "move_joystick_guide", "Joystick", "Steer: W A S D or the stick", Vec2(0.0f, 1.0f));
        auto& steering = steer.add_component<GuideMovesOnAfterUse>();
        steering.stick = true;
        steering.hold_seconds = 1.0f;
        c->fly_btn_guide.reset(&fly);
        c->move_joystick_guide.reset(&steer);
        fly_marker = &fly;
        football_marker = beside("robot_transform_btn_guide", c->transform_on_btn.get(), "Football", "Football (B)");
        c->robot_transform_btn_guide.reset(football_marker);
    }

    // The market: its button (+2000), the guns tab, the pistol's entry, its buy button, then the
    // exit, which restarts the city; the tutorial goes on from the next step. The market's own
    // markers are its own; the gun list's and the store's are placed here.
    vc::GameObject* market_marker = nullptr;
    ::ui::UI_Manager* market = scene.find_component<::ui::UI_Manager>(true);
    ::hero::gun_on* pistol_entry = nullptr;
    for (::hero::gun_on* g : scene.find_components<::hero::gun_on>(true)) {
        if (g->game_object().name() == "Pistol") pistol_entry = g;
    }
    vc::GameObject* pistol_buy = find_any(scene, "PistolBuy");
    vc::GameObject* exit = find_any(scene, "MarketExit");
    if (c && market && market->market_button_guidence && market->Guns_selection_guidence &&
        market->pistol_btn_guidence && pistol_entry && pistol_buy && exit) {
        vc::GameObject* buy =
            on_element(markers, "pistol_buy_guidence", pistol_buy, "Buy the Pistol", Vec2(0.0f, 1.0f));
        vc::GameObject* leave = on_element(markers, "exit_market_guidence", exit, "Exit", Vec2(0.0f, -1.0f));
        vc::GameObject* label = market->total_score_market ? &market->total_score_market->game_object() : nullptr;
        vc::GameObject* money = on_element(markers, "money_guidence", label, "+2000$ to spend", Vec2(-1.0f, -1.0f));
        if (buy && leave) {
            // One marker for both: the entry shows it, buying hides it.
            pistol_entry->pistol_buy_guidence.reset(buy);
            c->buy_gun_guidence_btn.reset(buy);
            c->exit_market_guidence.reset(leave);
            pistol_entry->money_guidence.reset(money);
            auto& skip = buy->add_component<SkipWhenTargetHidden>();
            skip.target.reset(pistol_buy);
            skip.next.reset(leave);
            market_marker = market->market_button_guidence.get();
        }
    }

    vc::UiElement& panel = UiBuilder::stretched(root, "TutorialPanel");
    panel.game_object().add_component<vc::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    panel.game_object().add_component<FreeCursorWhileShown>();
    tut.main_tutorial_panel.reset(&panel.game_object());

    // The marker that ends the tutorial: named "complete", it is never shown.
    vc::GameObject& complete = scene.create_object(Tutorial_ingame::kCompleteMarker, &root);
    complete.set_active(false);

    const Step steps[] = {
        {"tut_welcome", "Welcome to Vigil City!\nA few moves before your first job.", true},
        {"tut_look", "Look around: drag on the screen, or click\ninto it and move the mouse (Escape frees it).", false,
         look_marker},
        {"tut_run", "Hold Run (left Shift) to run\nwhile you have stamina (the blue bar).", false, run_marker},
        {"tut_jump", "Jump with Space or the Jump button.", false, jump_marker},
        {"tut_fly", "Fly with the Fly button (F),\nthen steer with W A S D or the stick.", false, fly_marker},
        {"tut_football", "Roll as a football: the Football button (B).\nPress it again to stand up.", false,
         football_marker},
        {"tut_market", "The Market sells guns, outfits and fighting styles.\nOpen it: your first visit pays 2000$.",
         false, market_marker},
        {"tut_guns", "Open the gun panel (Guns, or G),\ntake the Pistol, aim and fire.", false, guns_marker},
        {"tut_done", "That is all you need.\nYour first job is marked on the map.", true, &complete},
    };
    for (const Step& s : steps) {
        if (!s.simple && !s.marker) continue;
        vc::UiElement& step = UiBuilder::element(panel.game_object(), std::string("Step_") + s.key, anchor::kCenter,
                                                 Vec2(820.0f, 300.0f));
        // The first child carries the continue button.
        vc::Button& next =
            UiBuilder::button(step.game_object(), "TutorialContinue", anchor::kBottom, Vec2(260.0f, 74.0f),
                              Vec2(0.0f, 20.0f), "Continue", Color{0.9f, 0.45f, 0.1f, 1.0f});
        next.on_click.add(tut, s.simple ? "continue_simple" : "continue_btn", std::string(s.key));
        auto& link = next.game_object().add_component<::ui::next_tutorial_guide_continue_btn>();
        link.save_key = s.key;
        link.guidence_object_in_canvas.reset(s.marker);
        step.game_object().add_component<vc::Image>().color = Color{0.08f, 0.09f, 0.13f, 0.95f};
        UiBuilder::label(step.game_object(), "StepText", anchor::kCenter, Vec2(780.0f, 160.0f), Vec2(0.0f, 50.0f),
                         s.text, 32.0f);
        step.game_object().set_active(false);
        tut.tuts.emplace_back(&step.game_object());
    }
    panel.game_object().set_active(false);

    if (hero.hero) build_tips(scene, hero.hero->transform().position());
    if (MenuAutopilot::enabled_for_run) root.add_component<MenuAutopilot>();
}

std::string tutorial_summary(vc::Engine& engine) {
    vc::Scene* scene = engine.scene();
    const Tutorial_ingame* t = scene ? scene->find_component<Tutorial_ingame>(true) : nullptr;
    if (!t) return {};
    int confirmed = 0;
    for (std::size_t i = 0; i < t->tuts.size(); ++i) {
        const ::ui::next_tutorial_guide_continue_btn* b = t->step_button(i);
        confirmed += b && !Save_Playerpref::Get_Save_string(b->save_key).empty() ? 1 : 0;
    }
    int tips = 0, seen = 0;
    for (const ::ui::small_tutorial* tip : scene->find_components<::ui::small_tutorial>(true)) {
        ++tips;
        seen += tip->game_object().active_self() ? 0 : 1;
    }
    char text[120];
    std::snprintf(text, sizeof text, "tutorial=%d/%zu tutorial_mode=%d tips=%d/%d", confirmed, t->tuts.size(),
                  Tutorial_ingame::tutorial_mode ? 1 : 0, seen, tips);
    return text;
}

}  // namespace content::ui
