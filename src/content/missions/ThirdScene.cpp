/*
 * Builds a closed yard with cover, a ring of pavement nodes, the hero, the mission screens and
 * three waves of army men. Control passes along a chain of objects: each wave holds its men and a
 * judge, and the judge's LevelComplete names the object to show next, which is the following wave
 * or, for the last, the cleared panel. The wanted level runs beside the waves, from components on
 * a child of the hero, and finds the pavement nodes through their layer. The screens must exist
 * before the waves, because the last judge points at the panel.
 */
#include "content/missions/ThirdScene.h"

#include <string>
#include <vector>

#include "city/AI_Manager.h"
#include "city/Path_maker.h"
#include "city/Police_Five_Stars.h"
#include "city/Shooting_level.h"
#include "combat/EnemySubscribe.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "content/missions/MissionUi.h"
#include "foundation/GameLayers.h"
#include "missions/EnemyCount.h"
#include "missions/Give_Target_to_enemy_mission_based_generic.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"

namespace content::missions {

namespace {

using namespace foundation::layers;
constexpr float kHalf = 30.0f;  // the yard is 60 x 60

// The collider takes its size directly, while the drawn box is a separate child that carries the
// size as its scale, so the object with the collider stays unscaled. Asking for kBuildings also
// sets the Buildings tag, which the crates get as well as the walls.
void block(vc::Scene& s, const std::string& name, const vc::Vec3& centre, const vc::Vec3& size, int layer,
           const char* texture, const vc::Color& color) {
    vc::GameObject& o = s.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    if (layer == kBuildings) o.set_tag("Buildings");
    vc::GameObject& look = s.create_object(name + "Look", &o);
    look.transform().set_position(centre);
    look.transform().set_local_scale(size);
    auto& mesh = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color);
    mesh.material.main_texture = texture;
    // One texture repeat covers 4 units and a face gets at least one repeat: the north wall, 68 by
    // 14, gets 17 by 3.5.
    mesh.material.texture_scale = vc::Vec2{std::max(1.0f, size.x / 4.0f), std::max(1.0f, size.y / 4.0f)};
}

// One pool template per army man the wanted level may send at once.
const std::vector<vc::Prefab>& army_pool() {
    // The list is static and left unchanged once built, because AI_Manager is given the addresses
    // of its entries; a list rebuilt or resized later would leave those pointers dangling.
    static const std::vector<vc::Prefab> list = {characters::character_prefab("army"),
                                                 characters::character_prefab("army")};
    return list;
}

}  // namespace

void build_third(vc::Scene& scene) {
    vc::Scene::BuildScope scope(scene);
    register_game_layers(scene);
    vc::GameObject& sun = scene.create_object("Sun");
    sun.transform().set_euler_angles(vc::Vec3{50.0f, 30.0f, 0.0f});
    sun.add_component<vc::Light>();

    block(scene, "Yard", vc::Vec3{0.0f, -0.5f, 0.0f}, vc::Vec3{2 * kHalf + 20, 1.0f, 2 * kHalf + 20}, kGround,
          "asphalt", vc::Color{1.0f});
    const float h = 14.0f;
    // Centres sit 2 outside kHalf and the walls are 4 thick, so the inner faces are exactly at 30.
    // The north and south walls are 68 long and close the corners that the 60-long side walls
    // leave.
    block(scene, "WallNorth", vc::Vec3{0, h / 2, kHalf + 2}, vc::Vec3{2 * kHalf + 8, h, 4}, kBuildings, "bricks",
          vc::Color{1.0f});
    block(scene, "WallSouth", vc::Vec3{0, h / 2, -kHalf - 2}, vc::Vec3{2 * kHalf + 8, h, 4}, kBuildings, "bricks",
          vc::Color{1.0f});
    block(scene, "WallEast", vc::Vec3{kHalf + 2, h / 2, 0}, vc::Vec3{4, h, 2 * kHalf}, kBuildings, "windows",
          vc::Color{0.9f, 0.85f, 0.8f, 1});
    block(scene, "WallWest", vc::Vec3{-kHalf - 2, h / 2, 0}, vc::Vec3{4, h, 2 * kHalf}, kBuildings, "windows",
          vc::Color{0.9f, 0.85f, 0.8f, 1});
    // Cover in the yard.
    const vc::Vec3 crates[] = {{-10, 1, 8}, {12, 1, -6}, {-14, 1, -14}, {9, 1, 15}};
    int k = 0;
    for (const vc::Vec3& c : crates)
        block(scene, "Crate" + std::to_string(k++), c, vc::Vec3{3, 2, 3}, kBuildings, "checker",
              vc::Color{0.7f, 0.55f, 0.35f, 1});

    // The pavement round the yard, where the wanted level's army men come in.
    vc::GameObject& path = scene.create_object("YardPavement");
    const float r = kHalf - 3.0f;
    std::vector<vc::Vec3> nodes;
    for (int i = 0; i < 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        const float side = t * 4.0f;
        const int edge = static_cast<int>(side);
        const float f = side - static_cast<float>(edge);
        // The first corner is repeated as the fifth so that edge 3 can read corners[edge + 1].
        // Each side gets three nodes, 18 apart: i = 4 gives side 1.33, edge 1 and f 0.33, which is
        // (27, 0, -9).
        const vc::Vec3 corners[5] = {{-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r}, {-r, 0, -r}};
        nodes.push_back(corners[edge] + (corners[edge + 1] - corners[edge]) * f);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        vc::GameObject& node = scene.create_object("node" + std::to_string(i), &path);
        node.set_layer(kHumanNodes);
        node.transform().set_position(nodes[i]);
        auto& volume = node.add_component<vc::SphereCollider>();
        volume.set_radius(0.5f);
        volume.set_is_trigger(true);
    }
    path.add_component<::city::Path_maker>();

    const hero::HeroValuesLoad values = hero::load_hero_values();
    // A failed load is logged and the build goes on with whatever values.values holds.
    if (!values.ok()) scene.engine().log().warn(values.error);
    const hero::HeroParts hero = hero::build_hero(scene, values.values, vc::Vec3{0.0f, 0.0f, -20.0f});

    // The story's screens: the stars and the panel that says the yard is clear.
    const MissionUi ui = build_mission_ui(scene);
    vc::GameObject& cleared = *ui.passed_panel;
    ui.system->mission_pass_things_text->text = "Yard clear!\n Every wave is down.";

    if (hero.hero) {
        vc::GameObject& o = scene.create_object("AI_Manager", hero.hero);
        auto& m = o.add_component<::city::AI_Manager>();
        m.Police_human = static_cast<int>(army_pool().size());
        for (const vc::Prefab& p : army_pool()) m.police_humans_ai.push_back(&p);
        m.radius_for_creating_ai_humans = 60;
        m.mask_for_humanai_path = vc::layer_bit(kHumanNodes);
        m.mask_for_near_human = vc::layer_bit(kEnemy) | vc::layer_bit(kPlayer);
        m.police_star_img = ui.stars;
        o.add_component<::city::Police_Five_Stars>();
        o.add_component<::city::Shooting_level>();
    }

    // Three waves, each judged by its own EnemyCount; the last one's shows the cleared panel.
    const int wave_size[3] = {2, 3, 4};
    vc::GameObject* next = &cleared;
    std::vector<vc::GameObject*> waves(3);
    // Built from the last wave to the first so that the target of each judge already exists: wave
    // 3 points at the panel, wave 2 at wave 3, wave 1 at wave 2.
    for (int w = 2; w >= 0; --w) {
        vc::GameObject& wave = scene.create_object("Wave" + std::to_string(w + 1));
        for (int i = 0; i < wave_size[w]; ++i) {
            const float x = -12.0f + 8.0f * static_cast<float>(i);
            vc::GameObject& man =
                scene.instantiate(characters::character_prefab("army"), vc::Vec3{x, 0.0f, 18.0f}, vc::kIdentity, &wave);
            man.set_name("Wave" + std::to_string(w + 1) + "Man" + std::to_string(i + 1));
            if (auto* brain = man.get_component<combat::EnemySubscribe>()) brain->mission_enemy = true;
            man.add_component<::missions::Give_Target_to_enemy_mission_based_generic>();
        }
        // The judge is a child of its wave, so it comes on together with the men it judges and not
        // before.
        vc::GameObject& judge = scene.create_object("Judge", &wave);
        judge.add_component<::missions::EnemyCount>().LevelComplete = next;
        wave.set_active(w == 0);
        waves[static_cast<std::size_t>(w)] = &wave;
        next = &wave;
    }
}

}  // namespace content::missions
