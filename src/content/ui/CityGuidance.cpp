#include "content/ui/CityGuidance.h"

#include <string>

#include "content/hero/HeroPrefab.h"
#include "content/ui/CityTutorial.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ui/Clamped_inside_minimap.h"
#include "ui/menu_manager.h"

namespace content::ui {

namespace {

using vc::Color;
using vc::Vec3;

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
    if (::ui::menu_manager::scene_name == "first") build_city_tutorial(scene, hero);
}

}  // namespace content::ui
