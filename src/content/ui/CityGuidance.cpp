#include "content/ui/CityGuidance.h"

#include <string>

#include "content/hero/HeroPrefab.h"
#include "content/ui/MenuAutopilot.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "ui/Clamped_inside_minimap.h"
#include "ui/Tutorial_ingame.h"
#include "ui/menu_manager.h"

namespace content::ui {

namespace {

using vc::Color;
using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;

constexpr float kMapHeight = 120.0f;
constexpr float kMapHalfSize = 45.0f;  // world units from the hero to the minimap's top and bottom edges
constexpr float kMarkerHeight = 20.0f;
// The clamp radius in 3D from (hero x, -20, hero z): the marker's height above -20 is part of it.
constexpr float kClampRadius = 44.0f;

// Keeps the minimap's cameras over the hero, looking straight down, north up.
class MinimapFollow : public vc::Component {
public:
    vc::Transform* target = nullptr;
    void late_update() override {
        if (!target) return;
        const Vec3 p = target->position();
        transform().set_position(Vec3(p.x, kMapHeight, p.z));
    }
};

// Puts a minimap marker under the mission controller's current destination whenever it changes;
// the marker's clamp fixes its home where the destination stood when the marker started.
class MinimapDestination : public vc::Component {
public:
    vc::Transform* hero = nullptr;
    void late_update() override {
        auto* missions = ::missions::Mission_Generic_System::instance.get();
        vc::GameObject* now = missions ? missions->destiny_point_selected.get() : nullptr;
        if (now == shown_for_.get() && (marker_ || !now)) return;
        if (vc::GameObject* old = marker_.get()) scene().destroy(*old);
        marker_.reset(nullptr);
        shown_for_.reset(now);
        if (!now) return;
        vc::GameObject& m = scene().create_object("MinimapMarker", now);
        m.set_layer(kMinimapMarkerLayer);
        m.transform().set_position(now->transform().position() + Vec3(0.0f, kMarkerHeight, 0.0f));
        m.transform().set_local_scale(Vec3(5.0f, 0.5f, 5.0f));
        m.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, Color{1.0f, 0.8f, 0.1f, 1.0f});
        auto& clamp = m.add_component<::ui::Clamped_inside_minimap>();
        clamp.player = hero;
        clamp.MinimapSize = kClampRadius;
        marker_.reset(&m);
    }

private:
    vc::Weak<vc::GameObject> shown_for_;
    vc::Weak<vc::GameObject> marker_;
};

// After the mission controller has woken: the tutorial hands over to it.
class TutorialMissionLink : public vc::Component {
public:
    vc::Weak<::ui::Tutorial_ingame> tutorial;
    void start() override {
        if (tutorial) tutorial->missions_system = ::missions::Mission_Generic_System::instance;
    }
};

vc::Camera& minimap_camera(vc::Scene& scene, vc::GameObject& parent, const std::string& name, float depth) {
    vc::GameObject& o = scene.create_object(name, &parent);
    o.transform().set_local_euler_angles(Vec3(90.0f, 0.0f, 0.0f));
    auto& c = o.add_component<vc::Camera>();
    c.orthographic = true;
    c.orthographic_size = kMapHalfSize;
    c.rect = {0.02f, 0.50f, 0.17f, 0.32f};  // left, below the health bars
    c.depth = depth;
    c.near_clip_plane = 1.0f;
    c.far_clip_plane = kMapHeight + 40.0f;
    return c;
}

struct Step {
    const char* key;
    const char* text;
    const char* operation;  // continue_btn: a marker on a control follows; continue_simple: the next panel
};

void build_tutorial(vc::Scene& scene, const hero::HeroParts& hero) {
    vc::Canvas& canvas = UiBuilder::canvas(scene, "TutorialCanvas", 20);
    vc::GameObject& root = canvas.game_object();
    auto& tut = root.add_component<::ui::Tutorial_ingame>();
    root.add_component<TutorialMissionLink>().tutorial.reset(&tut);

    vc::UiElement& panel = UiBuilder::stretched(root, "TutorialPanel");
    panel.game_object().add_component<vc::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    tut.main_tutorial_panel.reset(&panel.game_object());

    // The marker that ends the tutorial: named "complete", it is never shown.
    vc::GameObject& complete = scene.create_object(::ui::Tutorial_ingame::kCompleteMarker, &root);
    complete.set_active(false);
    vc::GameObject* run_marker = hero.controller ? hero.controller->run_joystick_guide.get() : nullptr;

    const Step steps[] = {
        {"tut_welcome", "Welcome to Vigil City.\nMove with W A S D (or the stick), look with the mouse.",
         "continue_simple"},
        {"tut_run", "Hold Run (left shift) to run while you have stamina.", "continue_btn"},
        {"tut_done", "That is all you need. Your first job is marked on the map.", "continue_simple"},
    };
    for (const Step& s : steps) {
        vc::UiElement& step = UiBuilder::element(panel.game_object(), std::string("Step_") + s.key, anchor::kCenter,
                                                 Vec2(820.0f, 300.0f));
        // The first child carries the continue button.
        vc::Button& next =
            UiBuilder::button(step.game_object(), "TutorialContinue", anchor::kBottom, Vec2(260.0f, 74.0f),
                              Vec2(0.0f, 20.0f), "Continue", Color{0.9f, 0.45f, 0.1f, 1.0f});
        next.on_click.add(tut, s.operation, std::string(s.key));
        auto& link = next.game_object().add_component<::ui::next_tutorial_guide_continue_btn>();
        link.save_key = s.key;
        if (std::string(s.key) == "tut_run" && run_marker) link.guidence_object_in_canvas.reset(run_marker);
        if (std::string(s.key) == "tut_done") link.guidence_object_in_canvas.reset(&complete);
        step.game_object().add_component<vc::Image>().color = Color{0.08f, 0.09f, 0.13f, 0.95f};
        UiBuilder::label(step.game_object(), "StepText", anchor::kCenter, Vec2(780.0f, 160.0f), Vec2(0.0f, 50.0f),
                         s.text, 32.0f);
        step.game_object().set_active(false);
        tut.tuts.emplace_back(&step.game_object());
    }
    panel.game_object().set_active(false);
    if (MenuAutopilot::enabled_for_run) root.add_component<MenuAutopilot>();
}

}  // namespace

void build_city_guidance(vc::Scene& scene, const hero::HeroParts& hero) {
    if (hero.hero) {
        vc::GameObject& map = scene.create_object("Minimap");
        map.add_component<MinimapFollow>().target = &hero.hero->transform();
        vc::Camera& streets = minimap_camera(scene, map, "MinimapCamera", 10.0f);
        streets.culling_mask &= ~(1u << kMinimapMarkerLayer);
        streets.background = Color{0.15f, 0.17f, 0.2f, 1.0f};
        vc::Camera& markers = minimap_camera(scene, map, "MinimapMarkerCamera", 11.0f);
        markers.clear_flags = vc::Camera::Clear::DepthOnly;
        markers.culling_mask = 1u << kMinimapMarkerLayer;
        if (hero.camera) {
            if (auto* main = hero.camera->get_component<vc::Camera>())
                main->culling_mask &= ~(1u << kMinimapMarkerLayer);
        }
        map.add_component<MinimapDestination>().hero = &hero.hero->transform();
        // The hero on the minimap: a blue dot only the marker camera sees.
        vc::GameObject& dot = scene.create_object("MinimapHeroDot", hero.hero);
        dot.set_layer(kMinimapMarkerLayer);
        dot.transform().set_local_position(Vec3(0.0f, kMarkerHeight, 0.0f));
        dot.transform().set_local_scale(Vec3(3.0f, 0.5f, 3.0f));
        dot.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, Color{0.2f, 0.6f, 1.0f, 1.0f});
    }
    // The tutorial is for a player who came in through the menu.
    if (::ui::menu_manager::scene_name == "first") build_tutorial(scene, hero);
}

}  // namespace content::ui
