/*
 * Builds a closed box of a room from solid blocks, furnishes it, and puts the player's spider, the
 * wandering one, the screen and the mode switch in it. Both entry points share build_room and
 * differ in the spider's starting pose; the wall version then adds a fixed camera. Layers and
 * textures are set up first, then the surfaces, then the spiders, and last the components that
 * need pointers to finished spiders.
 */
#include "content/spider/SpiderRoomScene.h"

#include <string>

#include "content/HeadlessHero.h"
#include "content/spider/RoomParts.h"
#include "content/spider/SpiderHud.h"
#include "content/spider/SpiderPrefab.h"
#include "content/spider/SpiderRoomReport.h"
#include "content/spider/SpiderScript.h"
#include "content/spider/SpiderSkins.h"
#include "content/spider/WebTrigger.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "spider/SpiderController.h"
#include "spider/SpiderModeSwitch.h"
#include "spider/WebShooting.h"

namespace content::spider {

namespace {

using namespace foundation::layers;
using vc::Vec3;

// A money point: a coin lying on a surface, tagged "Point", with a trigger volume.
void money_point(vc::Scene& scene, const Vec3& at, const Vec3& normal) {
    vc::GameObject& p = scene.create_object("MoneyPoint");
    p.set_tag(::spider::SpiderController::kPointTag);
    p.set_layer(kProps);
    p.transform().set_position(at);
    // Turns the coin's up to the surface normal so it lies flat on walls and ceiling too. The
    // flattening scale sits on the child, which leaves the trigger sphere on the parent round at
    // 0.09.
    p.transform().set_rotation(vc::from_to_rotation(vc::kUp, normal));
    auto& t = p.add_component<vc::SphereCollider>();
    t.set_radius(0.09f);
    t.set_is_trigger(true);
    vc::GameObject& coin = scene.create_object("Coin", &p);
    coin.transform().set_local_scale(Vec3(0.1f, 0.012f, 0.1f));
    auto& m = coin.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, vc::Color{1.0f, 0.8f, 0.2f, 1.0f});
    m.material.unlit = true;
}

void build_room(vc::Scene& scene, const Vec3& spider_at, const Vec3& spider_up, const Vec3& spider_forward) {
    register_game_layers(scene);
    // The blocks and skins below name their textures by string, so the textures are defined before
    // anything is built.
    define_room_textures(scene);
    define_skin_textures(scene);
    auto& rs = scene.system<vc::RenderSystem>();
    rs.fog = false;
    rs.ambient = vc::Color{0.55f, 0.53f, 0.5f, 1.0f};
    vc::GameObject& sun = scene.create_object("RoomLight");
    sun.transform().set_euler_angles(Vec3(62.0f, 35.0f, 0.0f));
    sun.add_component<vc::Light>().intensity = 0.8f;

    // `w` is 5.0 plus a wall thickness on both sides, 5.4, so the slabs overlap at the corners and
    // leave no gap. Blocks are placed by their centre: the north wall sits at z = 2.6 and is 0.2
    // thick, so its inner face is exactly at 2.5. The floor's top is likewise at 0 and the
    // ceiling's underside at 2.6.
    const float h = kRoomHalf, t = 0.2f, w = kRoomHalf * 2.0f + 2.0f * t, top = kRoomHeight;
    block(scene, "Floor", {0.0f, -t * 0.5f, 0.0f}, {w, t, w}, kGround, "spider_floor", {6.0f, 1.0f});
    block(scene, "Ceiling", {0.0f, top + t * 0.5f, 0.0f}, {w, t, w}, kBuildings, "spider_ceiling", {5.0f, 5.0f});
    block(scene, "WallNorth", {0.0f, top * 0.5f, h + t * 0.5f}, {w, top, t}, kBuildings, "spider_wall", {5.0f, 3.0f});
    block(scene, "WallSouth", {0.0f, top * 0.5f, -h - t * 0.5f}, {w, top, t}, kBuildings, "spider_wall", {5.0f, 3.0f});
    block(scene, "WallEast", {h + t * 0.5f, top * 0.5f, 0.0f}, {t, top, w}, kBuildings, "spider_wall", {5.0f, 3.0f});
    block(scene, "WallWest", {-h - t * 0.5f, top * 0.5f, 0.0f}, {t, top, w}, kBuildings, "spider_wall", {5.0f, 3.0f});

    // The table: a top on four legs in the south-east corner.
    const Vec3 table{1.3f, 0.0f, -1.3f};
    // The top spans 0.69 to 0.75 in height and the legs 0 to 0.69, so they meet without a gap for
    // the spider to fall into. Change one and the other must follow, as must the coin at 0.78.
    block(scene, "TableTop", table + Vec3(0.0f, 0.72f, 0.0f), {1.2f, 0.06f, 0.8f}, kProps, "spider_wood");
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            block(scene, "TableLeg", table + Vec3(sx * 0.54f, 0.345f, sz * 0.34f), {0.06f, 0.69f, 0.06f}, kProps,
                  "spider_wood");
        }
    }
    // The shelf: a board on the west wall, with a second one above it.
    block(scene, "Shelf", {-h + 0.15f, 1.3f, 0.0f}, {0.3f, 0.08f, 1.4f}, kProps, "spider_wood");
    block(scene, "ShelfHigh", {-h + 0.15f, 1.8f, 0.0f}, {0.3f, 0.08f, 1.4f}, kProps, "spider_wood");

    // Raised 0.003 above the floor so that the two surfaces do not flicker through each other. The
    // window and door are 0.01 thick with their backs flush to the wall for the same reason.
    decor(scene, "Rug", vc::MeshKind::Plane, {-0.6f, 0.003f, 0.4f}, {0.0f, 20.0f, 0.0f}, {1.6f, 1.0f, 1.1f},
          vc::Color{0.55f, 0.15f, 0.18f, 1.0f});
    decor(scene, "Window", vc::MeshKind::Box, {h - 0.005f, 1.5f, 0.6f}, {0.0f, 0.0f, 0.0f}, {0.01f, 0.8f, 1.1f},
          vc::Color{0.6f, 0.8f, 1.0f, 1.0f}, true);
    decor(scene, "Door", vc::MeshKind::Box, {-1.2f, 1.0f, -h + 0.005f}, {0.0f, 0.0f, 0.0f}, {0.9f, 2.0f, 0.01f},
          vc::Color{0.4f, 0.25f, 0.14f, 1.0f});
    decor(scene, "Lamp", vc::MeshKind::Sphere, {0.8f, top - 0.08f, -0.6f}, {0.0f, 0.0f, 0.0f}, vc::Vec3(0.18f),
          vc::Color{1.0f, 0.95f, 0.7f, 1.0f}, true);

    // Money points on every kind of surface; the first three lie on the scripted path north.
    money_point(scene, {0.0f, 0.03f, 1.0f}, vc::kUp);
    // Each coin's centre is 0.03 off its surface, and the normal points into the room: here (0, 0,
    // -1), away from the north wall. The first three share x = 0 because the script walks straight
    // without turning.
    money_point(scene, {0.0f, 1.2f, h - 0.03f}, {0.0f, 0.0f, -1.0f});
    money_point(scene, {0.0f, top - 0.03f, 1.2f}, {0.0f, -1.0f, 0.0f});
    money_point(scene, table + Vec3(0.0f, 0.78f, 0.0f), vc::kUp);
    money_point(scene, {-h + 0.15f, 1.37f, 0.3f}, vc::kUp);
    money_point(scene, {h - 0.03f, 0.9f, -0.4f}, {-1.0f, 0.0f, 0.0f});

    // Made before the spider so its input is in place when the spider reads it.
    if (headless_hero_script_enabled()) scene.create_object("SpiderScript").add_component<SpiderScript>();
    PlayerSpider player = build_player_spider(scene, spider_at, spider_up, spider_forward);
    player.body.root->add_component<WebTrigger>().web.reset(player.web);
    build_spider_hud(scene, player);
    // Starts 0.1 above the floor, like the player's spider, in the opposite corner from the table.
    WanderingSpider wanderer = build_wandering_spider(scene, {-1.2f, 0.1f, -1.6f}, vc::kUp, {1.0f, 0.0f, 0.0f});

    // The switch needs both drivers and both cameras, so it comes after the two spiders. At this
    // point the player's pair is on and the wanderer's is off.
    auto& sw = scene.create_object("SpiderModeSwitch").add_component<::spider::SpiderModeSwitch>();
    sw.player.reset(player.controller);
    sw.wanderer.reset(wanderer.wanderer);
    sw.player_camera.reset(player.camera);
    sw.wander_camera.reset(wanderer.camera);

    // The report is added in every run; only the scripted player depends on the headless check.
    // Its `story` flag stays false, so the summary leaves out the level fields.
    scene.create_object("SpiderRoomReport").add_component<SpiderRoomReport>().walker.reset(player.body.walker);
}

}  // namespace

void build_spider_room(vc::Scene& scene) {
    build_room(scene, {0.0f, 0.1f, -0.8f}, vc::kUp, vc::kForward);
}

void build_spider_room_wall(vc::Scene& scene) {
    // The floor pose turned onto the north wall: up points into the room, the head points at the
    // ceiling, and z = 2.4 is again 0.1 off the surface.
    build_room(scene, {0.4f, 1.0f, kRoomHalf - 0.1f}, {0.0f, 0.0f, -1.0f}, vc::kUp);
    // A camera standing in the room, so the wall is seen as a wall: it draws over the player's
    // follow camera and is the main camera while it is on.
    vc::GameObject& o = scene.create_object("RoomCamera");
    o.set_tag("MainCamera");
    // build_player_spider has already tagged its camera "MainCamera". The tag is taken off there
    // so that a lookup by tag can find only the standing camera.
    if (vc::GameObject* follow = scene.find("PlayerCamera")) follow->set_tag("Untagged");
    o.transform().set_position(Vec3(-0.9f, 0.7f, 1.0f));
    // Has to follow set_position, since the direction is worked out from where the camera stands.
    // The target is the spider's starting spot on the wall.
    o.transform().look_at(Vec3(0.4f, 1.0f, kRoomHalf));
    auto& cam = o.add_component<vc::Camera>();
    cam.near_clip_plane = 0.02f;
    cam.depth = 1.0f;
    cam.field_of_view = 55.0f;
}

}  // namespace content::spider
