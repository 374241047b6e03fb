#include "content/FiringRange.h"

#include <algorithm>
#include <string>

#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void FiringRangeTrigger::update() {
    vc::Input& in = input();
    const float t = time().time();
    in.set_button("Gun2", t >= pick_at && t < pick_at + 0.05f);
    // The range's gun never runs dry, so the fire never pauses for a reload, however slowly the
    // frames come.
    if (auto* hero = ::hero::Player_Tps_Controller::tps_controller.get(); hero && !hero->gun_name_selected.empty())
        hero->bullets_in_clip = std::max(hero->bullets_in_clip, 2);
    in.set_button("Fire", t >= fire_from);
    // The first half second the view swings round to the hero's right, where the gun shows.
    in.set_axis("Mouse X", t < 0.5f ? -0.9f : 0.0f);
}

namespace {

void slab(vc::Scene& scene, const char* name, const vc::Vec3& centre, const vc::Vec3& size, int layer,
          const char* texture) {
    vc::GameObject& o = scene.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look = scene.create_object(std::string(name) + "Mesh", &o);
    look.transform().set_local_scale(size);
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Box).material.main_texture = texture;
}

}  // namespace

void build_firing_range(vc::Scene& scene) {
    using namespace foundation::layers;
    register_game_layers(scene);
    scene.create_object("Sun").add_component<vc::Light>().transform().set_euler_angles(vc::Vec3{50.0f, 30.0f, 0.0f});
    slab(scene, "Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, kGround, "grass");
    slab(scene, "Backstop", {0.0f, 3.0f, 30.0f}, {30.0f, 6.0f, 1.0f}, kBuildings, "bricks");

    scene.create_object("FiringRangeTrigger").add_component<FiringRangeTrigger>();
    const hero::HeroValuesLoad values = hero::load_hero_values();
    hero::build_hero(scene, values.values, vc::Vec3{0.0f});

    // A gangster that stands and takes the hits (a mission character stays where it is put).
    vc::GameObject& target = scene.instantiate(characters::character_prefab("gangster"), {0.6f, 0.0f, 9.0f});
    if (auto* brain = target.get_component<combat::EnemySubscribe>()) brain->mission_enemy = true;
    if (auto* health = target.get_component<combat::Generic_Health_System>()) health->health = 100000;
}

}  // namespace content
