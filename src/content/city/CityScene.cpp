/*
 * Turns the computed city plan and the designer values into scene objects: ground, streets,
 * buildings, node loops, props, parked cars, hero, menus and population. The entry point loads the
 * values and stops with a warning if they are bad; otherwise the builder lays out the plan, picks
 * a quality preset and works from the ground up. The hero comes late because the camera, prop
 * sensor, market room and population manager hang on the parts it returns. Node layers set on the
 * loops must match the masks given to the manager, which is how it finds lanes and pavements. A
 * separate query reports live counts as one line of text.
 */
#include "content/city/CityScene.h"

#include <array>
#include <cstdio>
#include <string>

#include "city/AI_Manager.h"
#include "city/Path_maker.h"
#include "city/main_car_ai_script.h"
#include "city/visible_invisible_object_script.h"
#include "combat/EnemySubscribe.h"
#include "content/ScriptedCarTheft.h"
#include "content/StoreAutopilot.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/CharacterValues.h"
#include "content/city/CarPrefabs.h"
#include "content/city/CityLayout.h"
#include "content/city/CityValues.h"
#include "content/hero/HeroPowers.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "content/hero/StoreLinks.h"
#include "content/missions/CityStory.h"
#include "content/ui/CityGuidance.h"
#include "content/ui/GameMenus.h"
#include "content/ui/MarketRoom.h"
#include "foundation/GameLayers.h"
#include "hero/follow_hero_body.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace content::city {

namespace {

using namespace foundation::layers;

// One row of the palette that a building's plan refers to by number. The texture and tint go on
// the walls; the roof colour also gives the parapet its darker shade.
struct Facade {
    const char* texture;
    vc::Color tint;
    vc::Color roof;
};
// The array is sized by kFacades, the same constant that bounds the random pick in the layout, so
// a new row needs that constant raised too. Raising it without adding a row would leave an entry
// whose texture is null.
const Facade kFacadeLook[kFacades] = {
    {"windows", {1.0f, 1.0f, 1.0f, 1}, {0.35f, 0.35f, 0.37f, 1}},
    {"windows", {0.95f, 0.82f, 0.68f, 1}, {0.42f, 0.3f, 0.25f, 1}},
    {"windows", {0.7f, 0.8f, 0.95f, 1}, {0.3f, 0.32f, 0.38f, 1}},
    {"bricks", {1.0f, 1.0f, 1.0f, 1}, {0.3f, 0.25f, 0.22f, 1}},
    {"windows", {0.8f, 0.9f, 0.8f, 1}, {0.28f, 0.34f, 0.3f, 1}},
    {"bricks", {0.85f, 0.85f, 0.95f, 1}, {0.4f, 0.4f, 0.42f, 1}},
};

// Creates an object with a renderer and no volume. The position is in world space even under a
// parent, but the scale is local, so a child of a scaled parent comes out multiplied by that
// scale. A null texture leaves the material's own default in place.
vc::GameObject& mesh_object(vc::Scene& scene, const std::string& name, vc::GameObject* parent, vc::MeshKind kind,
                            const vc::Vec3& at, const vc::Vec3& scale, const char* texture, const vc::Color& color,
                            const vc::Vec2& texture_scale = vc::Vec2{1.0f}) {
    vc::GameObject& o = scene.create_object(name, parent);
    o.transform().set_position(at);
    o.transform().set_local_scale(scale);
    auto& mesh = o.add_component<vc::MeshRenderer>(kind, color);
    if (texture) mesh.material.main_texture = texture;
    mesh.material.texture_scale = texture_scale;
    return o;
}

// A static box: its volume, and its look as a child.
vc::GameObject& solid(vc::Scene& scene, const std::string& name, vc::GameObject* parent, const vc::Vec3& centre,
                      const vc::Vec3& size, int layer, const char* texture, const vc::Color& color,
                      const vc::Vec2& texture_scale) {
    // The object with the volume keeps unit scale and the size goes into the collider; the
    // stretched mesh sits on the child. Anything later hung under this object, such as roofs,
    // awnings and climbable walls, can then use plain world sizes.
    vc::GameObject& o = scene.create_object(name, parent);
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look =
        mesh_object(scene, name + "Look", &o, vc::MeshKind::Box, centre, size, texture, color, texture_scale);
    look.set_layer(layer);
    return o;
}

// The nodes become children in travel order, and the last one leads back to the first. The layer
// goes on each node, not on the parent, because the nodes carry the volumes that a layer mask can
// match.
void build_loop(vc::Scene& scene, const std::string& name, vc::GameObject& parent, const LoopPlan& loop, int layer) {
    vc::GameObject& path = scene.create_object(name, &parent);
    for (std::size_t i = 0; i < loop.nodes.size(); ++i) {
        vc::GameObject& node = scene.create_object("node" + std::to_string(i), &path);
        node.set_layer(layer);
        node.transform().set_position(loop.nodes[i]);
        auto& volume = node.add_component<vc::SphereCollider>();
        volume.set_radius(0.5f);
        // A trigger can be found by its volume without blocking the cars and walkers that pass
        // through it.
        volume.set_is_trigger(true);
    }
    // Added after the loop so the path already has its full, ordered set of child nodes.
    path.add_component<::city::Path_maker>();
}

// `dressing` is the share of posts (1 all, 0 none) that carry a lamp or a tree: fewer at lower
// graphics quality.
void build_prop(vc::Scene& scene, vc::GameObject& group, const PropPlan& p, int index, float dressing) {
    // Sizes here are full dimensions in world units; the conversion to mesh scale comes further
    // down.
    struct Kind {
        const char* name;
        vc::MeshKind mesh;
        vc::Vec3 size;
        vc::Color color;
    };
    static const Kind kinds[4] = {
        {"Bench", vc::MeshKind::Box, {1.6f, 0.5f, 0.5f}, {0.45f, 0.3f, 0.18f, 1}},
        {"Bin", vc::MeshKind::Cylinder, {0.5f, 0.9f, 0.5f}, {0.2f, 0.35f, 0.22f, 1}},
        {"Hydrant", vc::MeshKind::Cylinder, {0.35f, 0.7f, 0.35f}, {0.8f, 0.12f, 0.1f, 1}},
        {"Bollard", vc::MeshKind::Cylinder, {0.25f, 1.0f, 0.25f}, {0.7f, 0.7f, 0.2f, 1}},
    };
    // The plan hands out kinds 0 to 3, so the remainder changes nothing for those and keeps a
    // larger number inside the table.
    const Kind& k = kinds[p.kind % 4];
    vc::GameObject& prop = scene.create_object(std::string(k.name) + std::to_string(index), &group);
    prop.set_tag("props");
    prop.set_layer(kProps);
    // The plan gives the foot of the prop, while the volume is centred on its object, so the
    // object is lifted by half the height. A bollard 1.0 high on the 0.15 kerb is centred at 0.65.
    prop.transform().set_position(p.position + vc::Vec3{0.0f, k.size.y * 0.5f, 0.0f});
    prop.add_component<vc::BoxCollider>().set_size(k.size);
    auto& body = prop.add_component<vc::Rigidbody>();
    body.set_mass(30.0f);
    // A kinematic body ignores gravity and impacts, so the prop stands still until something
    // clears the flag; the mass set above matters from then on.
    body.set_is_kinematic(true);
    // Cylinders are 2 high at unit scale.
    const vc::Vec3 scale = k.mesh == vc::MeshKind::Cylinder ? vc::Vec3{k.size.x, k.size.y * 0.5f, k.size.z} : k.size;
    vc::GameObject& look =
        mesh_object(scene, "Look", &prop, k.mesh, prop.transform().position(), scale, nullptr, k.color);
    look.set_layer(kProps);
    // Kind 3, the bollard, is the one that can be dressed as a lamp or tree; the other kinds are
    // complete here.
    if (p.kind % 4 != 3) return;
    // The index counts every prop of the zone, not just bollards. With a share of 0.5 the limit is
    // 2, so remainders 0 and 1 pass, giving both lamps and trees. With 0.25 the limit is 1, so
    // just remainder 0 passes, and as that is even, no trees appear.
    if (static_cast<float>(index % 4) >= dressing * 4.0f) return;
    // The post's volume is a bollard's; above it stands a street lamp or a tree (looks only).
    const vc::Vec3 base = p.position;
    // Adds a part under the post's mesh, which is itself scaled, so the wanted size is divided by
    // that scale to cancel it. For the pole, 2.0 high over the post's 0.5 gives a local 4.0, which
    // multiplies back to 2.0. Offsets are measured from the foot of the post, not from its centre.
    auto extra = [&](const char* name, vc::MeshKind mesh, const vc::Vec3& at, const vc::Vec3& size, vc::Color c) {
        vc::GameObject& o = mesh_object(scene, name, &look, mesh, base + at, vc::Vec3{1.0f}, nullptr, c);
        o.transform().set_local_scale(size / scale);  // under the post's own scale
        o.set_layer(kProps);
        return &o;
    };
    // Even indices become lamps and odd ones trees. The post is recoloured first so it blends with
    // the pole or trunk that rises out of it.
    if (index % 2 == 0) {
        look.get_component<vc::MeshRenderer>()->material.color = vc::Color{0.22f, 0.24f, 0.26f, 1};
        // A cylinder is 2 high at unit scale, so 2.0 here makes a pole 4 high, from 0.6 to 4.6. It
        // starts inside the 1.0 high post, leaving no gap.
        extra("Pole", vc::MeshKind::Cylinder, {0.0f, 2.6f, 0.0f}, {0.14f, 2.0f, 0.14f}, {0.22f, 0.24f, 0.26f, 1});
        extra("Arm", vc::MeshKind::Box, {0.0f, 4.55f, 0.45f}, {0.1f, 0.1f, 1.0f}, {0.22f, 0.24f, 0.26f, 1});
        // Unlit keeps the lamp head at its full colour whatever the sun and ambient light do.
        extra("Lamp", vc::MeshKind::Box, {0.0f, 4.45f, 0.85f}, {0.35f, 0.12f, 0.5f}, {1.0f, 0.95f, 0.75f, 1})
            ->get_component<vc::MeshRenderer>()
            ->material.unlit = true;
    } else {
        look.get_component<vc::MeshRenderer>()->material.color = vc::Color{0.35f, 0.25f, 0.15f, 1};
        extra("Trunk", vc::MeshKind::Cylinder, {0.0f, 1.6f, 0.0f}, {0.3f, 1.1f, 0.3f}, {0.35f, 0.25f, 0.15f, 1});
        extra("Crown", vc::MeshKind::Sphere, {0.0f, 3.6f, 0.0f}, {2.4f, 2.2f, 2.4f}, {0.2f, 0.45f, 0.18f, 1});
        extra("Crown", vc::MeshKind::Sphere, {0.5f, 3.1f, 0.3f}, {1.6f, 1.5f, 1.6f}, {0.25f, 0.5f, 0.2f, 1});
    }
}

// Shared by the shop front and by the code that raises the facade above it, so the two meet at the
// same height.
constexpr float kShopFrontHeight = 3.2f;
// The share of street posts dressed as lamps and trees at each graphics quality, best first.
constexpr std::array<float, 4> kStreetDressing{1.0f, 1.0f, 0.5f, 0.25f};

// What makes a block read as a building: a shop front with its awning along the street, the
// roof's slab and parapet, and something on the roof. Looks only: the volumes stay the box.
void dress_building(vc::Scene& scene, vc::GameObject& b, const BuildingPlan& bp, const Facade& look, int index,
                    bool roof_houses) {
    const vc::Vec3 top = bp.foot + vc::Vec3{0.0f, bp.size.y, 0.0f};
    // The slab is 0.3 thick and centred 0.15 up, so it rests on the top of the box and overhangs
    // each side by 0.2.
    mesh_object(scene, "Roof", &b, vc::MeshKind::Box, top + vc::Vec3{0.0f, 0.15f, 0.0f},
                vc::Vec3{bp.size.x + 0.4f, 0.3f, bp.size.z + 0.4f}, nullptr, look.roof);
    const vc::Color edge{look.roof.r * 0.8f, look.roof.g * 0.8f, look.roof.b * 0.8f, 1.0f};
    // Half the building plus 0.1 is the centre line of a parapet 0.2 thick, so its outer face ends
    // flush with the slab's 0.2 overhang. At height 0.55 and 0.5 tall, it spans 0.3 to 0.8,
    // starting on the slab.
    const float hx = bp.size.x * 0.5f + 0.1f, hz = bp.size.z * 0.5f + 0.1f;
    mesh_object(scene, "Parapet", &b, vc::MeshKind::Box, top + vc::Vec3{0.0f, 0.55f, hz},
                vc::Vec3{bp.size.x + 0.4f, 0.5f, 0.2f}, nullptr, edge);
    mesh_object(scene, "Parapet", &b, vc::MeshKind::Box, top + vc::Vec3{0.0f, 0.55f, -hz},
                vc::Vec3{bp.size.x + 0.4f, 0.5f, 0.2f}, nullptr, edge);
    // These two are just as long as the building, because the pair along x already fills the
    // corners; longer ones would overlap there.
    mesh_object(scene, "Parapet", &b, vc::MeshKind::Box, top + vc::Vec3{hx, 0.55f, 0.0f},
                vc::Vec3{0.2f, 0.5f, bp.size.z}, nullptr, edge);
    mesh_object(scene, "Parapet", &b, vc::MeshKind::Box, top + vc::Vec3{-hx, 0.55f, 0.0f},
                vc::Vec3{0.2f, 0.5f, bp.size.z}, nullptr, edge);
    // A stair house or plant room, off centre by the building's number (not at the lowest qualities).
    const float off = static_cast<float>(index % 3 - 1) * 0.25f;
    // The offset is -0.25, 0 or 0.25 of the building's size. Index 1 gives 0, a centred house, and
    // index 2 gives 0.25. The house is 2.0 high and centred at 1.3, so it stands on the slab at
    // 0.3.
    if (roof_houses)
        mesh_object(scene, "RoofHouse", &b, vc::MeshKind::Box, top + vc::Vec3{bp.size.x * off, 1.3f, -bp.size.z * off},
                    vc::Vec3{3.0f, 2.0f, 3.5f}, "grid", vc::Color{0.7f, 0.7f, 0.68f, 1.0f});
    // The street floor: big shop windows, and an awning in one of a few colours.
    static const vc::Color awnings[5] = {{0.75f, 0.15f, 0.12f, 1},
                                         {0.12f, 0.4f, 0.25f, 1},
                                         {0.15f, 0.25f, 0.6f, 1},
                                         {0.85f, 0.6f, 0.1f, 1},
                                         {0.5f, 0.2f, 0.45f, 1}};
    const float shop_h = kShopFrontHeight;
    // The box is 0.12 wider than the building, so it stands 0.06 proud of each wall and its faces
    // do not flicker against the building's own.
    mesh_object(scene, "ShopFront", &b, vc::MeshKind::Box, bp.foot + vc::Vec3{0.0f, shop_h * 0.5f, 0.0f},
                vc::Vec3{bp.size.x + 0.12f, shop_h, bp.size.z + 0.12f}, "windows", vc::Color{0.55f, 0.62f, 0.7f, 1},
                vc::Vec2{std::max(1.0f, bp.size.x / 3.0f), 0.5f})
        .get_component<vc::MeshRenderer>()
        ->material.base_occlusion = 0.7f;
    const vc::Color& awning = awnings[static_cast<std::size_t>(index) % 5];
    // Awnings hang on the two z faces. Each is 0.9 deep and centred 0.45 out from the wall, so its
    // inner edge touches the building.
    for (float side : {-1.0f, 1.0f}) {
        mesh_object(scene, "Awning", &b, vc::MeshKind::Box,
                    bp.foot + vc::Vec3{0.0f, shop_h + 0.1f, side * (bp.size.z * 0.5f + 0.45f)},
                    vc::Vec3{bp.size.x * 0.9f, 0.12f, 0.9f}, "stripes", awning, vc::Vec2{bp.size.x / 1.5f, 1.0f});
    }
}

// Built on the first call and kept until the program ends. The manager stores pointers to these
// elements, so the list must never be resized or replaced.
const std::vector<vc::Prefab>& pedestrian_prefabs() {
    static const std::vector<vc::Prefab> list = {
        characters::character_prefab("civilian"),
        characters::character_prefab("gangster"),
        characters::character_prefab("thug"),
    };
    return list;
}

// Same lifetime rule as the pedestrian list. The number of entries also caps how many police the
// manager is told to use, so shortening the list lowers that limit.
const std::vector<vc::Prefab>& police_prefabs() {
    static const std::vector<vc::Prefab> list = {
        characters::character_prefab("police"),
        characters::character_prefab("police"),
        characters::character_prefab("army"),
        characters::character_prefab("army"),
    };
    return list;
}

void build_manager(vc::Scene& scene, vc::GameObject& hero, const CityValues& v, const PopulationPreset& preset) {
    // It places the population around itself, so it goes where the hero goes, in either form: not
    // under the walking body, which the football form switches off (its routines would stop for good).
    vc::GameObject& o = scene.create_object("AI_Manager");
    // Starts at the hero so the first population is placed around the right spot, before the
    // follow component has had a chance to move it.
    o.transform().set_position(hero.transform().position());
    o.add_component<::hero::follow_hero_body>();
    auto& m = o.add_component<::city::AI_Manager>();
    // Pool sizes come from the city values, while the live counts and creation radii below come
    // from the quality preset.
    m.total_cars_pool_spawned = v.total_cars_pool_spawned;
    m.total_human_pool_spawned = v.total_human_pool_spawned;
    // Limits the designer's number to the prefabs that exist: a value of 6 with four entries
    // becomes 4.
    m.Police_human = std::min<int>(v.Police_human, static_cast<int>(police_prefabs().size()));
    m.cars = preset.cars;
    m.human = preset.human;
    m.radius_for_creating_ai_cars = preset.radius_for_creating_ai_cars;
    m.radius_for_creating_ai_humans = preset.radius_for_creating_ai_humans;
    m.radius_avoid_near_obstacle = v.radius_avoid_near_obstacle;
    m.radius_avoid_near_human = v.radius_avoid_near_human;
    // Addresses are taken from a list returned by reference, so they stay valid after this
    // function; a copied list would leave them dangling.
    for (const vc::Prefab& p : traffic_car_prefabs()) m.cars_ai.push_back(&p);
    m.police_cars_ai.push_back(&police_car_prefab());
    for (const vc::Prefab& p : pedestrian_prefabs()) m.humans_ai.push_back(&p);
    for (const vc::Prefab& p : police_prefabs()) m.police_humans_ai.push_back(&p);
    // These three must name the same layers that the lane and pavement nodes are given, or the
    // manager would find no paths.
    m.mask_for_forward_path = vc::layer_bit(kForwardNodes);
    m.mask_for_backward_path = vc::layer_bit(kBackwardNodes);
    m.mask_for_humanai_path = vc::layer_bit(kHumanNodes);
    const vc::LayerMask movers =
        vc::layer_bit(kCars) | vc::layer_bit(kFiveStarCop) | vc::layer_bit(kEnemy) | vc::layer_bit(kPlayer);
    m.mask_for_near_cars = movers;
    m.mask_for_near_human = movers;
}

}  // namespace

// Gives a caller the load error that would stop the build, without building anything.
std::string city_data_problem() {
    return game_city_values().error;
}

// On a load error the scene is left with nothing from here, not even a hero, so callers that look
// for the hero afterwards must accept null.
void build_first(vc::Scene& scene) {
    const CityValuesLoad& loaded = game_city_values();
    if (!loaded.ok()) {
        scene.engine().log().warn(loaded.error);
        return;
    }
    build_city(scene, loaded.values);
}

// Order matters here: the plan and the quality preset feed everything below, the hero must exist
// before the things attached to it, and the population comes last because it needs both the hero
// and good character data.
void build_city(vc::Scene& scene, const CityValues& v) {
    // A named object, so the scope lasts until this function returns, including by the early
    // return near the end.
    vc::Scene::BuildScope scope(scene);
    register_game_layers(scene);
    const CityLayout city = lay_out_city(v);
    const int level = scene.engine().quality_level;
    // A level outside 0 to 3 falls back to 0, the best quality. The result indexes both the
    // presets and the street dressing shares, which need an entry for each of the four levels.
    const std::size_t quality = static_cast<std::size_t>(level >= 0 && level <= 3 ? level : 0);
    const PopulationPreset& preset = v.presets[quality];

    // Daylight, sky and fog that closes at the far clip.
    vc::GameObject& sun = scene.create_object("Sun");
    sun.transform().set_euler_angles(vc::Vec3{55.0f, 35.0f, 0.0f});
    sun.add_component<vc::Light>();
    auto& render = scene.system<vc::RenderSystem>();
    render.fog = true;
    render.fog_color = vc::Color{0.72f, 0.80f, 0.88f, 1.0f};
    // With a draw distance of 200 the fog begins at 90. The hero's camera later gets the same
    // distance as its far plane and the fog colour as its background, so distant objects fade out
    // instead of being cut off.
    render.fog_start = preset.draw_distance * 0.45f;
    render.draw_distance = preset.draw_distance;
    render.ambient = vc::Color{0.46f, 0.48f, 0.54f, 1.0f};

    auto& nav = scene.system<vc::NavigationWorld>();
    nav.settings.cell_size = 0.4f;
    // Finer than the 0.15 kerb, so the step from road to pavement is not lost in a single cell.
    nav.settings.cell_height = 0.1f;
    nav.settings.tile_size = 64;

    // Ground and streets. Streets along x run through the intersections; those along z stop at them.
    vc::GameObject& statics = scene.create_object("City");
    const float margin = 40.0f;
    // The box is 1 thick and centred at -0.5, which puts its top at height 0, the level the plan
    // works from.
    solid(scene, "Ground", &statics, vc::Vec3{0.0f, -0.5f, 0.0f},
          vc::Vec3{city.extent.x + 2.0f * margin, 1.0f, city.extent.z + 2.0f * margin}, kGround, "grass",
          vc::Color{1.0f}, vc::Vec2{(city.extent.x + 2.0f * margin) / 8.0f, (city.extent.z + 2.0f * margin) / 8.0f});
    // The flat layers are stacked by tiny height steps so they do not flicker: asphalt 0.005,
    // streets along z 0.01, streets along x 0.012, crossings 0.02.
    mesh_object(scene, "Asphalt", &statics, vc::MeshKind::Plane, vc::Vec3{0.0f, 0.005f, 0.0f},
                vc::Vec3{city.extent.x, 1.0f, city.extent.z}, "asphalt", vc::Color{1.0f},
                vc::Vec2{city.extent.x / 6.0f, city.extent.z / 6.0f});
    int k = 0;
    for (const StreetPlan& s : city.streets) {
        vc::GameObject& street = mesh_object(scene, "Street" + std::to_string(k++), &statics, vc::MeshKind::Plane,
                                             s.centre + vc::Vec3{0.0f, s.along_x ? 0.012f : 0.01f, 0.0f},
                                             vc::Vec3{v.street_width, 1.0f, s.length}, "road", vc::Color{1.0f},
                                             vc::Vec2{1.0f, s.length / 12.0f});
        // The plane's length lies along its z axis, so a street along x needs a quarter turn.
        if (s.along_x) street.transform().set_euler_angles(vc::Vec3{0.0f, 90.0f, 0.0f});
    }
    k = 0;
    // The plan's centre is 2 beyond the edge of the intersection and the strip is 3 deep, so it
    // covers 0.5 to 3.5 from that edge. It spans 80 percent of the street's width.
    for (const CrossingPlan& c : city.crossings) {
        vc::GameObject& crossing =
            mesh_object(scene, "Crossing" + std::to_string(k++), &statics, vc::MeshKind::Plane,
                        c.centre + vc::Vec3{0.0f, 0.02f, 0.0f}, vc::Vec3{c.length * 0.8f, 1.0f, 3.0f}, "stripes",
                        vc::Color{1.0f}, vc::Vec2{6.0f, 1.0f});
        if (c.along_x) crossing.transform().set_euler_angles(vc::Vec3{0.0f, 90.0f, 0.0f});
    }

    // Blocks: the raised pavement slab, then the buildings on it.
    k = 0;
    for (const BlockPlan& b : city.blocks) {
        // Spans height 0 to 0.15, so its top is exactly where building feet, props and pavement
        // nodes are placed.
        solid(scene, "Block" + std::to_string(k++), &statics, b.centre + vc::Vec3{0.0f, kKerbHeight * 0.5f, 0.0f},
              vc::Vec3{b.size, kKerbHeight, b.size}, kGround, "grid", vc::Color{0.86f, 0.85f, 0.82f, 1.0f},
              vc::Vec2{b.size / 2.0f, b.size / 2.0f});
    }
    k = 0;
    for (const BuildingPlan& bp : city.buildings) {
        const Facade& look = kFacadeLook[bp.facade % kFacades];
        // The counter moves on here, so the index passed to the dressing further down is one more
        // than the number in the name: Building0 is dressed as 1.
        const std::string name = "Building" + std::to_string(k++);
        vc::GameObject& b = solid(scene, name, &statics, bp.foot + vc::Vec3{0.0f, bp.size.y * 0.5f, 0.0f}, bp.size,
                                  kBuildings, look.texture, look.tint,
                                  vc::Vec2{std::max(1.0f, bp.size.x / 4.0f), std::max(1.0f, bp.size.y / 4.0f)});
        b.set_tag("Buildings");
        // The facade's look starts above the shop front, which stands in front of it (its volume
        // is the whole box).
        if (auto* wall_look = b.transform().find(name + "Look")) {
            // For a height of 20 the facade starts at 3.2, is 16.8 high and is centred at 11.6.
            // For a height of 5, half of it wins: the facade starts at 2.5, so some wall is left
            // even on a low building.
            const float above = std::min(kShopFrontHeight, bp.size.y * 0.5f);
            wall_look->set_position(bp.foot + vc::Vec3{0.0f, (bp.size.y + above) * 0.5f, 0.0f});
            wall_look->set_local_scale(vc::Vec3{bp.size.x, bp.size.y - above, bp.size.z});
            wall_look->game_object().get_component<vc::MeshRenderer>()->material.texture_scale.y =
                std::max(1.0f, (bp.size.y - above) / 4.0f);
        }
        dress_building(scene, b, bp, look, k, quality < 2);
        // Climbable walls: a thin volume over each face.
        const vc::Vec3 mid = bp.foot + vc::Vec3{0.0f, bp.size.y * 0.5f, 0.0f};
        // Each row is an offset from the building's middle and a size. A volume 0.2 thick, centred
        // 0.1 outside the face, has its inner side flush with the building's box.
        const vc::Vec3 faces[4][2] = {
            {{0.0f, 0.0f, -bp.size.z * 0.5f - 0.1f}, {bp.size.x, bp.size.y, 0.2f}},
            {{0.0f, 0.0f, bp.size.z * 0.5f + 0.1f}, {bp.size.x, bp.size.y, 0.2f}},
            {{-bp.size.x * 0.5f - 0.1f, 0.0f, 0.0f}, {0.2f, bp.size.y, bp.size.z}},
            {{bp.size.x * 0.5f + 0.1f, 0.0f, 0.0f}, {0.2f, bp.size.y, bp.size.z}},
        };
        for (int f = 0; f < 4; ++f) {
            vc::GameObject& wall = scene.create_object(name + "Wall" + std::to_string(f), &b);
            wall.set_tag("wall");
            wall.set_layer(kBuildings);
            wall.transform().set_position(mid + faces[f][0]);
            wall.add_component<vc::BoxCollider>().set_size(faces[f][1]);
            // The eye laser's web patch, low on the face.
            const vc::Vec3 out = vc::normalized(vc::Vec3{faces[f][0].x, 0.0f, faces[f][0].z});
            // The offset is from the wall's centre. At a height of 20 it is -7.5, which is 2.5
            // above the foot, and the extra 0.1 along the outward direction reaches the wall's
            // outer surface.
            hero::add_web_spawner(scene, wall, vc::Vec3{0.0f, -bp.size.y * 0.5f + 2.5f, 0.0f} + out * 0.1f, out);
        }
    }

    // Lane loops and pavement loops.
    vc::GameObject& roads = scene.create_object("Roads");
    // The layer choice separates neighbouring blocks' loops, so a search for one driving direction
    // cannot pick up nodes of the other.
    for (std::size_t i = 0; i < city.lanes.size(); ++i)
        build_loop(scene, "Lane" + std::to_string(i), roads, city.lanes[i],
                   city.lanes[i].forward ? kForwardNodes : kBackwardNodes);
    vc::GameObject& walks = scene.create_object("Pavements");
    for (std::size_t i = 0; i < city.pavements.size(); ++i)
        build_loop(scene, "Pavement" + std::to_string(i), walks, city.pavements[i], kHumanNodes);

    // Street-prop zones: hidden until the hero walks in.
    k = 0;
    for (const PropZonePlan& z : city.prop_zones) {
        vc::GameObject& zone = scene.create_object("PropZone" + std::to_string(k++));
        zone.set_layer(kPropZones);
        zone.transform().set_position(z.centre);
        auto& volume = zone.add_component<vc::BoxCollider>();
        volume.set_size(z.size);
        volume.set_is_trigger(true);
        // Props hang under this child rather than the zone itself, because the zone must stay
        // active for its trigger and script to work while the props are switched off.
        vc::GameObject& group = scene.create_object("Props", &zone);
        int n = 0;
        // Numbering restarts in each zone, so the lamp and tree pattern depends on a prop's place
        // within its own block.
        for (const PropPlan& p : z.props) build_prop(scene, group, p, n++, kStreetDressing[quality]);
        group.set_active(false);
        zone.add_component<::city::visible_invisible_object_script>().dynamic_objects = &group;
    }

    // Parked cars.
    k = 0;
    for (const ParkedCarPlan& c : city.parked_cars) {
        // The prefab is a temporary that dies at the end of this statement, unlike the traffic
        // templates the manager points to.
        vc::GameObject& car =
            scene.instantiate(parked_car_prefab(c.model), c.position, vc::euler_degrees(0.0f, c.yaw, 0.0f));
        car.set_name("ParkedCar" + std::to_string(k++));
    }

    // The hero, its prop-zone sensor and the population manager riding on it.
    const hero::HeroValuesLoad values = hero::load_hero_values();
    // Bad hero values cause a warning but do not stop the build: the hero is made from whatever
    // the loader returned.
    if (!values.ok()) scene.engine().log().warn(values.error);
    const hero::HeroParts hero = hero::build_hero(scene, values.values, city.hero_start);
    if (hero.camera) {
        if (auto* cam = hero.camera->get_component<vc::Camera>()) {
            cam->far_clip_plane = preset.draw_distance;
            cam->background = render.fog_color;
        }
    }
    ::ui::UI_Manager& menus = content::ui::build_game_menus(scene, v, hero.camera);
    // The market room and the store link both depend on the hero's controller, so without one they
    // are skipped and the menus stand alone.
    if (hero.controller) {
        content::ui::build_market_room(scene, menus, hero);
        hero::link_store_to_market(scene, menus, *hero.controller);
    }
    vc::GameObject& sensor = scene.create_object("HeroPropSensor");
    sensor.set_tag("dynamic_obj_player");
    sensor.set_layer(kPlayerSensor);
    sensor.transform().set_position(city.hero_start);
    auto& sensor_body = sensor.add_component<vc::Rigidbody>();
    sensor_body.set_use_gravity(false);
    // Freezing the body keeps collisions from pushing or turning it, leaving its movement to the
    // follow component.
    sensor_body.set_constraints(vc::kFreezeAll);
    auto& sensor_volume = sensor.add_component<vc::SphereCollider>();
    sensor_volume.set_radius(0.5f);
    sensor_volume.set_is_trigger(true);
    // Where the hero is, in either form: the ball must find the props it knocks loose.
    sensor.add_component<::hero::follow_hero_body>().lift = 0.9f;

    const characters::CharacterValuesLoad& people = characters::game_character_values();
    // Stops before the manager, story, guidance and scripts, leaving a city with a hero but no
    // population. The check comes first because the character prefab lists are built once, on
    // first use, and then kept.
    if (!people.ok()) {
        scene.engine().log().warn(people.error);
        return;
    }
    if (hero.hero) build_manager(scene, *hero.hero, v, preset);
    missions::build_city_story(scene, city, v.street_width);
    ui::build_city_guidance(scene, hero);
    // Hero's cars: the plain headless run takes a car, drives a block and gets out.
    add_car_theft_script(scene);
    add_store_autopilot(scene);  // --play store
}

// Returns an empty string when there is no manager or no scene, as after a failed load, so callers
// can tell that from a city with zero counts.
std::string city_summary(vc::Engine& engine) {
    ::city::AI_Manager* m = ::city::AI_Manager::ai_manager_singleton.get();
    if (!m || !engine.scene()) return {};
    int parked = 0;
    // The flag separates cars placed as scenery from traffic cars, which carry the same component.
    for (auto* car : engine.scene()->find_components<::city::main_car_ai_script>())
        parked += car->environment_car ? 1 : 0;
    // Large enough for the labels, about 115 characters, plus eight integers of up to 11
    // characters each; longer text would be cut off rather than overrun the buffer.
    char text[256];
    std::snprintf(text, sizeof text,
                  "cars=%d pedestrians=%d police=%d parked=%d explosions=%d traffic_car_counter=%d "
                  "traffic_human_counter=%d traffic_police_counter=%d",
                  ::city::AI_Manager::active_count(m->all_cars_spawned),
                  ::city::AI_Manager::active_count(m->all_ai_characters_spawned),
                  ::city::AI_Manager::active_count(m->all_ai_police_characters_spawned), parked,
                  ::city::main_car_ai_script::explosions, m->traffic_car_counter, m->traffic_human_counter,
                  m->traffic_police_counter);
    return text;
}

}  // namespace content::city
