#include "content/SandboxScene.h"

#include <string>

#include "content/HeadlessHero.h"
#include "content/ScriptedFight.h"
#include "content/ScriptedInput.h"
#include "content/ScriptedPowers.h"
#include "content/characters/SandboxCharacters.h"
#include "content/city/CityValues.h"
#include "content/hero/HeroPowers.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "content/ui/GameMenus.h"
#include "content/ui/MarketRoom.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using namespace foundation::layers;

// A solid box: collision volume and the mesh that shows it.
vc::GameObject& block(vc::Scene& scene, const std::string& name, const vc::Vec3& centre, const vc::Vec3& size,
                      int layer, const char* texture, vc::GameObject* parent = nullptr,
                      const vc::Vec3& euler = vc::Vec3{0.0f}) {
    vc::GameObject& o = scene.create_object(name, parent);
    o.set_layer(layer);
    o.transform().set_local_position(centre);
    o.transform().set_local_euler_angles(euler);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look = scene.create_object(name + "Mesh", &o);
    look.transform().set_local_scale(size);
    auto& mesh = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
    mesh.material.main_texture = texture;
    mesh.material.texture_scale = vc::Vec2{std::max(1.0f, size.x / 4.0f), std::max(1.0f, size.y / 4.0f)};
    return o;
}

// A building tagged "Buildings" whose face towards -Z carries a climbable wall tagged "wall".
void building(vc::Scene& scene, const std::string& name, const vc::Vec3& foot, const vc::Vec3& size) {
    vc::GameObject& b = block(scene, name, foot + vc::Vec3{0.0f, size.y * 0.5f, 0.0f}, size, kBuildings, "windows");
    b.set_tag(foundation::tags::kBuildings);
    vc::GameObject& wall = block(scene, name + "Wall", vc::Vec3{0.0f, 0.0f, -size.z * 0.5f - 0.1f},
                                 vc::Vec3{size.x * 0.8f, size.y, 0.2f}, kBuildings, "bricks", &b);
    wall.set_tag(foundation::tags::kWall);
    // The eye laser's web patch, low on the wall's face.
    hero::add_web_spawner(scene, wall, vc::Vec3{0.0f, -size.y * 0.5f + 2.5f, -0.1f}, vc::Vec3{0.0f, 0.0f, -1.0f});
}

// Street props ahead and to the right of the start, in a line across the way of a ball rolled
// forward and right; held in place (kinematic) until the football knocks them loose.
void street_props(vc::Scene& scene) {
    struct Prop {
        const char* name;
        vc::Vec3 at, size;
        const char* texture;
    };
    const Prop props[] = {
        {"PropBin", {4.0f, 0.45f, 7.0f}, {0.6f, 0.9f, 0.6f}, "stripes"},
        {"PropCrateA", {5.0f, 0.4f, 6.0f}, {0.8f, 0.8f, 0.8f}, "checker"},
        {"PropCone", {6.0f, 0.35f, 5.0f}, {0.4f, 0.7f, 0.4f}, "stripes"},
        {"PropCrateB", {7.0f, 0.4f, 4.0f}, {0.8f, 0.8f, 0.8f}, "checker"},
        {"PropBench", {8.0f, 0.25f, 3.0f}, {1.6f, 0.5f, 0.5f}, "grid"},
    };
    for (const Prop& p : props) {
        vc::GameObject& o = block(scene, p.name, p.at, p.size, kProps, p.texture);
        o.set_tag(foundation::tags::kProps);
        auto& body = o.add_component<vc::Rigidbody>();
        body.set_mass(15.0f);
        body.set_is_kinematic(true);
    }
}

}  // namespace

void build_sandbox(vc::Scene& scene) {
    register_game_layers(scene);

    vc::GameObject& sun = scene.create_object("Sun");
    sun.transform().set_euler_angles(vc::Vec3{50.0f, 30.0f, 0.0f});
    sun.add_component<vc::Light>();

    block(scene, "Ground", vc::Vec3{0.0f, -0.5f, 0.0f}, vc::Vec3{160.0f, 1.0f, 160.0f}, kGround, "grass");

    building(scene, "BuildingWest", vc::Vec3{-16.0f, 0.0f, 14.0f}, vc::Vec3{10.0f, 14.0f, 10.0f});
    building(scene, "BuildingEast", vc::Vec3{16.0f, 0.0f, 22.0f}, vc::Vec3{12.0f, 20.0f, 10.0f});
    building(scene, "BuildingNorth", vc::Vec3{0.0f, 0.0f, 64.0f}, vc::Vec3{24.0f, 10.0f, 8.0f});

    // A low ceiling: 1.2 clear, so the hero (1.8 tall) gets under it only crouched.
    block(scene, "LowCeiling", vc::Vec3{8.0f, 1.35f, 8.0f}, vc::Vec3{4.0f, 0.3f, 4.0f}, kBuildings, "checker");
    block(scene, "CeilingPostA", vc::Vec3{6.2f, 0.6f, 6.2f}, vc::Vec3{0.4f, 1.2f, 0.4f}, kBuildings, "grid");
    block(scene, "CeilingPostB", vc::Vec3{9.8f, 0.6f, 9.8f}, vc::Vec3{0.4f, 1.2f, 0.4f}, kBuildings, "grid");

    // Ramps: a gentle one and a steep one, west of the start.
    block(scene, "RampGentle", vc::Vec3{-7.0f, 0.8f, 6.0f}, vc::Vec3{3.0f, 0.3f, 8.0f}, kGround, "asphalt", nullptr,
          vc::Vec3{-12.0f, 0.0f, 0.0f});
    street_props(scene);

    block(scene, "RampSteep", vc::Vec3{-11.0f, 1.4f, 6.0f}, vc::Vec3{3.0f, 0.3f, 6.0f}, kGround, "asphalt", nullptr,
          vc::Vec3{-28.0f, 0.0f, 0.0f});

    const hero::HeroValuesLoad values = hero::load_hero_values();
    if (!values.ok()) scene.engine().log().warn(values.error);
    const vc::Vec3 start{kSandboxHeroStart[0], kSandboxHeroStart[1], kSandboxHeroStart[2]};
    // Made before the hero so that its input is in place when the hero reads it in the same frame.
    // The fight's after the walk's, so that its input wins once the walk is over.
    if (ScriptedPowers::enabled) {
        scene.create_object("ScriptedPowers").add_component<ScriptedPowers>();
    } else if (headless_hero_script_enabled()) {
        scene.create_object("ScriptedInput").add_component<ScriptedInput>();
        scene.create_object("ScriptedFight").add_component<ScriptedFight>();
    }
    const hero::HeroParts hero = hero::build_hero(scene, values.values, start);
    // The city's pause, settings and market screens, with the city's quality presets.
    const city::CityValuesLoad& city_values = city::game_city_values();
    ::ui::UI_Manager& menus =
        ui::build_game_menus(scene, city_values.ok() ? city_values.values : city::CityValues{}, hero.camera);
    if (hero.controller) ui::build_market_room(scene, menus, hero);

    characters::populate_sandbox(scene);
}

}  // namespace content
