/*
 * Builds the story house in one pass: rooms first, then the player spider and its HUD, then one
 * root object per level, and last the level manager with its panels. The level roots start
 * switched off and hold their level's volumes, eggs and arrows, while the level logic sits on the
 * spider, the dog, the drop boxes and the start point. These components reach each other through
 * weak links filled in here, so the order of construction matters: an object must exist before a
 * link to it is set. Positions are world coordinates unless set with a local call.
 */
#include "content/spider/SpiderHouseScene.h"

#include <string>

#include "content/HeadlessHero.h"
#include "content/spider/ControlsWithScreen.h"
#include "content/spider/DoorSwing.h"
#include "content/spider/HouseCast.h"
#include "content/spider/HouseOpening.h"
#include "content/spider/RoomParts.h"
#include "content/spider/SpiderBot.h"
#include "content/spider/SpiderHud.h"
#include "content/spider/SpiderPrefab.h"
#include "content/spider/SpiderRoomReport.h"
#include "content/spider/SpiderScript.h"
#include "content/spider/SpiderSkins.h"
#include "content/spider/WebTrigger.h"
#include "foundation/GameLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/CollectEggs.h"
#include "spider/Doggy.h"
#include "spider/Level1Manage.h"
#include "spider/Level2Manage.h"
#include "spider/Level3Manager.h"
#include "spider/Level4Manage.h"
#include "spider/LevelManageMent.h"
#include "spider/ManageGame.h"
#include "spider/SpiderController.h"
#include "spider/Spooder.h"
#include "spider/WebShooting.h"
#include "spider/l3Egg.h"

namespace content::spider {

namespace {

using namespace foundation::layers;
using vc::Vec3;

// Inner half extents and height of the house: the rooms span x -5 to 5 and z -4 to 4, and the
// outer walls stand outside that. Furniture, eggs and waypoints below are placed by literal
// numbers, so changing these does not move them.
constexpr float kHalfX = 5.0f, kHalfZ = 4.0f, kHeight = 2.6f, kWall = 0.2f;

// A trigger volume with a tag under `parent`; `moving` gives it a kinematic body (an egg that is
// carried, the dog), so it meets other volumes on its way.
vc::GameObject& volume(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const char* tag,
                       const Vec3& at, float radius, bool moving) {
    vc::GameObject& g = scene.create_object(name, &parent);
    g.set_tag(tag);
    g.set_layer(kProps);
    g.transform().set_position(at);
    if (moving) g.add_component<vc::Rigidbody>().set_is_kinematic(true);
    // A box, not a sphere: two sphere volumes are told of each other afresh every step (an enter
    // and an exit, never a stay), and the egg rows need the stay.
    auto& box = g.add_component<vc::BoxCollider>();
    // The radius is half the edge of the box: 0.3 gives a cube 0.6 wide.
    box.set_size(Vec3(2.0f * radius));
    box.set_is_trigger(true);
    return g;
}

// An egg is a moving volume with a visible shell as its child, so the shell goes wherever the
// volume is carried. The scale is set on the shell alone and leaves the trigger box at its full
// 0.16. Eggs that must wait for their turn are passed on as false.
vc::GameObject& egg(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const char* tag, const Vec3& at,
                    bool on) {
    vc::GameObject& e = volume(scene, parent, name, tag, at, 0.08f, true);
    vc::GameObject& look = scene.create_object(name + "Shell", &e);
    look.transform().set_local_scale(Vec3(0.09f, 0.12f, 0.09f));
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{0.96f, 0.93f, 0.82f, 1.0f});
    e.set_active(on);
    return e;
}

// A glowing marker over a place the player is led to (finish points, drop places, arrows).
vc::GameObject& marker(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at,
                       const vc::Color& color, bool on) {
    // The bare parent carries the place and the on/off state; only the child look is scaled, so
    // moving or hiding the marker needs no care for its shape.
    vc::GameObject& m = scene.create_object(name, &parent);
    m.transform().set_position(at);
    vc::GameObject& look = scene.create_object(name + "Look", &m);
    look.transform().set_local_scale(Vec3(0.12f, 0.3f, 0.12f));
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, color).material.unlit = true;
    m.set_active(on);
    return m;
}

// Makes a top-level object at the origin for one level. What is built under it keeps its own
// on/off flag, so an arrow made "on" here still waits for its root to be switched on.
vc::GameObject& root(vc::Scene& scene, const std::string& name, bool on) {
    vc::GameObject& r = scene.create_object(name);
    r.set_active(on);
    return r;
}

// The house's walls, which the tutorial's first hint asks the player to touch.
void wall(vc::Scene& scene, const Vec3& centre, const Vec3& size, vc::Vec2 repeat, const char* name = "Wall") {
    // Outer and inner walls both come through here and so carry the tag; the floor and ceiling are
    // made directly as blocks and do not.
    block(scene, name, centre, size, kBuildings, "spider_wall", repeat).set_tag("wall");
}

void build_shell(vc::Scene& scene) {
    // The outer size includes both wall thicknesses, 10.4 by 8.4. Walls of that full length
    // overlap at the corners and leave no gap for the spider to slip through.
    const float w = kHalfX * 2.0f + 2.0f * kWall, d = kHalfZ * 2.0f + 2.0f * kWall, h = kHeight;
    // Half the thickness below zero puts the top of the floor at y = 0, the height all other
    // objects are measured from; the ceiling's underside is likewise exactly at h.
    block(scene, "Floor", {0.0f, -kWall * 0.5f, 0.0f}, {w, kWall, d}, kGround, "spider_floor", {10.0f, 1.0f});
    block(scene, "Ceiling", {0.0f, h + kWall * 0.5f, 0.0f}, {w, kWall, d}, kBuildings, "spider_ceiling", {8.0f, 6.0f});
    wall(scene, {0.0f, h * 0.5f, kHalfZ + kWall * 0.5f}, {w, h, kWall}, {8.0f, 2.0f}, "WallNorth");
    wall(scene, {0.0f, h * 0.5f, -kHalfZ - kWall * 0.5f}, {w, h, kWall}, {8.0f, 2.0f}, "WallSouth");
    wall(scene, {kHalfX + kWall * 0.5f, h * 0.5f, 0.0f}, {kWall, h, d}, {6.0f, 2.0f}, "WallEast");
    wall(scene, {-kHalfX - kWall * 0.5f, h * 0.5f, 0.0f}, {kWall, h, d}, {6.0f, 2.0f}, "WallWest");
    // Inner walls with door openings: east-west along z = 0, north-south along x = 0.
    const float t = 0.12f;
    // Each pair is the start and end of a solid stretch along x, and the gaps between pairs are
    // the openings: -3 to -2, -1 to 1 and 2 to 3. The dog of level 1 walks through the last one at
    // x = 2.5, so moving that gap means moving its waypoints.
    const std::pair<float, float> ew[] = {{-5.0f, -3.0f}, {-2.0f, -1.0f}, {1.0f, 2.0f}, {3.0f, 5.0f}};
    for (auto [a, b] : ew) {
        // The texture repeat follows the length, so a stretch of 2 gets two repeats and one of 1
        // gets one, and the pattern keeps the same scale on each piece.
        wall(scene, {(a + b) * 0.5f, h * 0.5f, 0.0f}, {b - a, h, t}, {b - a, 2.0f}, "InnerWall");
    }
    // Here the pairs run along z, with a single gap from -1 to 1. It crosses the middle gap of the
    // other row, which leaves the centre of the house open to all four rooms.
    const std::pair<float, float> ns[] = {{-4.0f, -1.0f}, {1.0f, 4.0f}};
    for (auto [a, b] : ns) {
        wall(scene, {0.0f, h * 0.5f, (a + b) * 0.5f}, {t, h, b - a}, {b - a, 2.0f}, "InnerWall");
    }
}

void build_furniture(vc::Scene& scene) {
    // Kitchen (north-east): a counter along the east wall, a table with four legs.
    block(scene, "KitchenCounter", {4.6f, 0.45f, 2.0f}, {0.8f, 0.9f, 3.0f}, kProps, "spider_wood");
    // The foot of the table on the floor; top and legs are offsets from it. The slab is centred at
    // 0.72 and 0.06 thick, so its underside is at 0.69, just where the 0.69 high legs end.
    const Vec3 table{1.3f, 0.0f, 3.0f};
    block(scene, "KitchenTable", table + Vec3(0.0f, 0.72f, 0.0f), {1.0f, 0.06f, 0.7f}, kProps, "spider_wood");
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            block(scene, "TableLeg", table + Vec3(sx * 0.44f, 0.345f, sz * 0.29f), {0.06f, 0.69f, 0.06f}, kProps,
                  "spider_wood");
        }
    }
    // Living room (north-west): a sofa, the television on its stand.
    block(scene, "Sofa", {-2.5f, 0.25f, 3.4f}, {2.0f, 0.5f, 0.8f}, kProps, "spider_wood");
    // The back starts at z 3.75 while the seat ends at 3.8, so the two overlap slightly and show
    // no slit.
    block(scene, "SofaBack", {-2.5f, 0.65f, 3.85f}, {2.0f, 0.5f, 0.2f}, kProps, "spider_wood");
    // The stand's top is at 0.5, which is also the lower edge of the television: centre 0.8 less
    // half of 0.6. Two eggs of later levels rest on this stand as well.
    block(scene, "TvStand", {-2.5f, 0.25f, 0.5f}, {1.4f, 0.5f, 0.4f}, kProps, "spider_wood");
    decor(scene, "Television", vc::MeshKind::Box, {-2.5f, 0.8f, 0.45f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.06f},
          vc::Color{0.05f, 0.05f, 0.07f, 1.0f});
    // Bedroom (south-west): a bed, a wardrobe.
    block(scene, "Bed", {-3.0f, 0.25f, -2.8f}, {1.6f, 0.5f, 2.0f}, kProps, "spider_wood");
    decor(scene, "Blanket", vc::MeshKind::Box, {-3.0f, 0.51f, -3.0f}, {0.0f, 0.0f, 0.0f}, {1.5f, 0.02f, 1.4f},
          vc::Color{0.3f, 0.4f, 0.7f, 1.0f});
    // The wardrobe top at 2.0 is the goal of level 4, whose finish volume is placed by its own
    // numbers further down; change both together.
    block(scene, "Wardrobe", {-0.6f, 1.0f, -3.6f}, {1.0f, 2.0f, 0.6f}, kProps, "spider_wood");
    // Hall (south-east): a cabinet, a rug, the front door.
    block(scene, "HallCabinet", {4.6f, 0.4f, -2.0f}, {0.6f, 0.8f, 1.2f}, kProps, "spider_wood");
    // Lifted a hair above the floor, so the two flat surfaces do not flicker through each other.
    decor(scene, "HallRug", vc::MeshKind::Plane, {2.5f, 0.003f, -2.0f}, {0.0f, 0.0f, 0.0f}, {1.4f, 1.0f, 2.4f},
          vc::Color{0.55f, 0.15f, 0.18f, 1.0f});
}

// A level-complete panel: full screen, shown at scale 0 until popped up, its button continues.
vc::GameObject& complete_panel(vc::GameObject& canvas, int level, ::spider::LevelManageMent& lm, const std::string& op,
                               vc::OpArg arg = {}) {
    using vc::UiBuilder;
    namespace anchor = vc::ui_anchor;
    // The level number gives the panel's name and those of its children, such as "complete2Title"
    // and "complete2Continue".
    const std::string name = "complete" + std::to_string(level);
    vc::UiElement& panel = UiBuilder::stretched(canvas, name);
    panel.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.65f};
    UiBuilder::label(panel.game_object(), name + "Title", anchor::kCenter, vc::Vec2(800.0f, 80.0f),
                     vc::Vec2(0.0f, 80.0f), "Level " + std::to_string(level) + " complete", 48.0f);
    vc::Button& next =
        UiBuilder::button(panel.game_object(), name + "Continue", anchor::kCenter, vc::Vec2(300.0f, 70.0f),
                          vc::Vec2(0.0f, -40.0f), "Continue", vc::Color{0.15f, 0.55f, 0.3f, 1.0f});
    // The button calls the manager's operation by its name. The spelling counts: levels 1 to 3 use
    // "End" and levels 4 and 5 use "end".
    next.on_click.add(lm, op, std::move(arg));
    // Hidden by scale alone: the panel object itself stays active, unlike the HUD's offers, which
    // are switched off.
    panel.game_object().transform().set_local_scale(Vec3(0.0f));
    return panel.game_object();
}

}  // namespace

// Holds nothing of the story, so another scene can play in the same rooms. Layers and textures are
// set up before the first block, since the blocks refer to them.
void build_house_rooms(vc::Scene& scene) {
    register_game_layers(scene);
    define_room_textures(scene);
    define_skin_textures(scene);
    auto& rs = scene.system<vc::RenderSystem>();
    rs.fog = false;
    rs.ambient = vc::Color{0.55f, 0.53f, 0.5f, 1.0f};
    vc::GameObject& sun = scene.create_object("HouseLight");
    sun.transform().set_euler_angles(Vec3(62.0f, 35.0f, 0.0f));
    sun.add_component<vc::Light>().intensity = 0.8f;
    build_shell(scene);
    build_furniture(scene);
}

void build_spider_house(vc::Scene& scene) {
    build_house_rooms(scene);

    // The bot and the script are alternative players and the bot wins if both are asked for. With
    // neither, the spider is left to the real controls.
    SpiderBot* bot = nullptr;
    if (SpiderBot::enabled_for_run) {
        bot = &scene.create_object("SpiderBot").add_component<SpiderBot>();
    } else if (headless_hero_script_enabled()) {
        scene.create_object("SpiderScript").add_component<SpiderScript>();
    }
    PlayerSpider player = build_player_spider(scene, {2.5f, 0.1f, 1.0f}, vc::kUp, vc::kForward);
    // The bot is made before the spider exists, so its links can only be filled in now.
    if (bot) {
        bot->walker.reset(player.body.walker);
        bot->controller.reset(player.controller);
    }
    // Spooder and Level2Manage are added to this root object further down, not to a level root, so
    // switching levels does not switch them off.
    vc::GameObject& spider = *player.body.root;
    spider.add_component<WebTrigger>().web.reset(player.web);
    build_spider_hud(scene, player);
    // The HUD builder returns nothing, so its canvas is looked up by name. The result is
    // dereferenced unchecked: the HUD must be built first, and renaming its canvas there breaks
    // this line.
    vc::GameObject& hud = *scene.find("SpiderHUD");

    const vc::Color gold{1.0f, 0.8f, 0.2f, 1.0f}, green{0.3f, 1.0f, 0.4f, 1.0f};

    // Level 1 (kitchen): reach the dog's food; the dog comes from the hall and eats. It comes out
    // when the opening cut-scene ends.
    vc::GameObject& l1 = root(scene, "Level1", false);
    l1.add_component<::spider::Level1Manage>();
    vc::GameObject& food = volume(scene, l1, "DogFood", "DFood", {2.5f, 0.05f, 2.2f}, 0.15f, false);
    // The bowl is not given the level root as a parent, only the scene, so it does not follow
    // Level1 on and off. The same holds for the looks of the basket and the boxes below.
    decor(scene, "Bowl", vc::MeshKind::Cylinder, {2.5f, 0.04f, 2.2f}, {0.0f, 0.0f, 0.0f}, {0.3f, 0.04f, 0.3f},
          vc::Color{0.7f, 0.2f, 0.2f, 1.0f});
    (void)food;
    vc::GameObject& arrow = marker(scene, l1, "FoodArrow", {2.5f, 0.5f, 2.2f}, gold, true);
    // Stands at the very spot where the first egg of level 2 lies.
    vc::GameObject& nest = marker(scene, l1, "Eggs", {-4.5f, 0.2f, 3.5f}, vc::Color{0.96f, 0.93f, 0.82f, 1.0f}, false);
    vc::GameObject& dog = scene.create_object("Dog", &l1);
    dog.set_tag("Dog");
    dog.transform().set_position({3.5f, 0.25f, -2.5f});
    dog.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& dog_volume = dog.add_component<vc::BoxCollider>();
    // Somewhat larger than the visible body of 0.3 by 0.3 by 0.6, so contact comes just before the
    // shapes would touch.
    dog_volume.set_size({0.4f, 0.4f, 0.7f});
    dog_volume.set_is_trigger(true);
    vc::GameObject& dog_look = scene.create_object("DogBody", &dog);
    dog_look.transform().set_local_scale({0.3f, 0.3f, 0.6f});
    dog_look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.6f, 0.42f, 0.25f, 1.0f});
    auto& walk = dog.add_component<vc::SplineMover>();
    // The first point equals the dog's own position, so it does not jump when it sets off. The
    // last stops at z 1.9: with half its volume's length, 0.35, an unturned dog reaches 2.25, past
    // the near side of the food volume at 2.05.
    walk.waypoints = {{3.5f, 0.25f, -2.5f}, {2.5f, 0.25f, -0.8f}, {2.5f, 0.25f, 0.8f}, {2.5f, 0.25f, 1.9f}};
    // Straight legs keep the dog on x = 2.5 from z -0.8 to 0.8, through the opening in the inner
    // wall; a rounded path could swing it towards the wall ends.
    walk.shape = vc::PathShape::Linear;
    walk.speed = 1.5f;
    auto& doggy = dog.add_component<::spider::Doggy>();
    doggy.dogmove.reset(&walk);
    dog.set_active(false);
    auto& spooder = spider.add_component<::spider::Spooder>();
    spooder.arrow.reset(&arrow);
    spooder.eggs.reset(&nest);
    spooder.dog.reset(&dog);

    // Level 2 (living room): three eggs, one after the other, into the basket; then the finish.
    vc::GameObject& l2 = root(scene, "Level2", false);
    // This one component serves levels 2 to 5: its fields for the later eggs, arrows and panels
    // are filled in as those levels are built.
    auto& carrier = spider.add_component<::spider::Level2Manage>();
    carrier.spider.reset(&spider);
    // The tags run one behind the names: Egg1 is tagged "Egg", Egg2 "Egg1" and Egg3 "Egg2". Only
    // the first egg starts on.
    carrier.egg1.reset(&egg(scene, l2, "Egg1", "Egg", {-4.5f, 0.1f, 3.5f}, true));
    carrier.egg2.reset(&egg(scene, l2, "Egg2", "Egg1", {-2.5f, 0.6f, 0.5f}, false));
    carrier.egg3.reset(&egg(scene, l2, "Egg3", "Egg2", {-2.5f, 0.6f, 3.4f}, false));
    carrier.pickUP.reset(&marker(scene, l2, "PickUpArrow", {-1.0f, 0.4f, 2.0f}, green, false));
    carrier.DropUp.reset(&marker(scene, l2, "DropArrow", {-4.5f, 0.5f, 1.5f}, gold, true));
    carrier.firstPick.reset(&marker(scene, l2, "FirstPick", {-4.5f, 0.5f, 3.5f}, gold, true));
    vc::GameObject& basket = volume(scene, l2, "Basket", "Untagged", {-4.5f, 0.1f, 1.5f}, 0.3f, false);
    decor(scene, "BasketLook", vc::MeshKind::Cylinder, {-4.5f, 0.06f, 1.5f}, {0.0f, 0.0f, 0.0f}, {0.45f, 0.12f, 0.45f},
          vc::Color{0.62f, 0.45f, 0.22f, 1.0f});
    auto& collect = basket.add_component<::spider::CollectEggs>();
    // Copies the carrier's links, so basket and carrier work on the same eggs and arrows. This
    // must stay after the carrier's fields are set, or the copies would be empty.
    collect.egg1 = carrier.egg1;
    collect.egg2 = carrier.egg2;
    collect.egg3 = carrier.egg3;
    collect.box.reset(&basket);
    collect.player.reset(&spider);
    collect.pickUP = carrier.pickUP;
    collect.DropUp = carrier.DropUp;
    vc::GameObject& finish2 = volume(scene, l2, "FinishPoint", "Level2F", {-1.5f, 0.1f, 2.0f}, 0.3f, false);
    // The arrow is a child of the finish volume, so it is made "on" and shows up together with it.
    // Its position is still given in world coordinates.
    marker(scene, finish2, "FinishPointArrow", {-1.5f, 0.5f, 2.0f}, green, true);
    finish2.set_active(false);
    // Both the carrier and the basket hold the finish point, which starts switched off.
    carrier.finishPoint.reset(&finish2);
    collect.finishPoint.reset(&finish2);

    // Level 3 (bedroom): the egg on the bed into the box in the hall.
    vc::GameObject& l3 = root(scene, "level3", false);
    // The local egg3 is the bed egg of level 3, not the carrier's egg3, which is the third egg of
    // level 2.
    vc::GameObject& egg3 = egg(scene, l3, "BedEgg", "Eg", {-3.0f, 0.6f, -2.8f}, true);
    marker(scene, l3, "BedEggArrow", {-3.0f, 1.0f, -2.8f}, gold, true);
    carrier.EgG.reset(&egg3);
    // The drop fields do not match the level numbers: lvl4drop holds level 3's arrow, l5drop level
    // 4's and L5drop level 5's. The last two differ only in the case of one letter.
    carrier.lvl4drop.reset(&marker(scene, l3, "HallBoxArrow", {3.5f, 0.5f, -3.3f}, gold, false));
    vc::GameObject& hall_box = volume(scene, l3, "HallBox", "Untagged", {3.5f, 0.1f, -3.3f}, 0.3f, false);
    decor(scene, "HallBoxLook", vc::MeshKind::Box, {3.5f, 0.06f, -3.3f}, {0.0f, 0.0f, 0.0f}, {0.4f, 0.12f, 0.4f},
          vc::Color{0.55f, 0.4f, 0.25f, 1.0f});
    auto& l3m = hall_box.add_component<::spider::Level3Manager>();
    l3m.egg.reset(&egg3);
    l3m.box.reset(&hall_box);
    l3m.player.reset(&spider);

    // Level 4 (hall, then bedroom): at the start point the front door opens and the mother comes
    // in (a cut-scene through the door's camera); then the egg on the hall cabinet into the box
    // under the bedroom window, and up onto the wardrobe.
    vc::GameObject& l4 = root(scene, "level4", false);
    vc::GameObject& start4 = volume(scene, l4, "Level4Start", "Untagged", {3.0f, 0.1f, -1.0f}, 0.3f, false);
    vc::GameObject& start4_arrow = marker(scene, l4, "Level4StartArrow", {3.0f, 0.5f, -1.0f}, gold, true);
    vc::GameObject& hinge = scene.create_object("FrontDoor", &l4);
    // Set 0.01 in from the south wall's inner face, so the 0.02 thick leaf lies flush against it,
    // from -4.0 to -3.98.
    hinge.transform().set_position({2.05f, 0.0f, -kHalfZ + 0.01f});
    vc::GameObject& leaf = scene.create_object("FrontDoorLeaf", &hinge);
    // Moved sideways by half its width of 0.9, so the leaf's edge lies on the hinge at x 2.05.
    // Turning the hinge object then swings the door about that edge, not its middle.
    leaf.transform().set_local_position({0.45f, 1.0f, 0.0f});
    leaf.transform().set_local_scale({0.9f, 2.0f, 0.02f});
    leaf.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.4f, 0.25f, 0.14f, 1.0f});
    auto& swing = hinge.add_component<DoorSwing>();
    // The swing and the creak are both built disabled, and Level4Manage below is given links to
    // both.
    swing.set_enabled(false);
    auto& creak = hinge.add_component<vc::AudioSource>();
    creak.set_enabled(false);
    vc::GameObject& clips = scene.create_object("DoorCutScene", &l4);
    clips.transform().set_position({4.2f, 1.6f, -0.6f});
    // Looks from the camera's place to (2.5, 1.0, -4.0), the middle of the closed door, which
    // spans x 2.05 to 2.95 and y 0 to 2. The first vector is the target and the second repeats the
    // position set above, so moving the camera means changing both.
    clips.transform().set_rotation(
        vc::look_rotation(vc::normalized(Vec3(2.5f, 1.0f, -4.0f) - Vec3(4.2f, 1.6f, -0.6f))));
    auto& door_cam = clips.add_component<vc::Camera>();
    door_cam.depth = 5.0f;
    clips.set_active(false);
    // The component sits on the start volume and also links to it as startPoint, along with the
    // HUD and the player's camera object.
    auto& l4m = start4.add_component<::spider::Level4Manage>();
    l4m.arrow.reset(&start4_arrow);
    l4m.startPoint.reset(&start4);
    l4m.door.reset(&swing);
    l4m.doorSound.reset(&creak);
    l4m.ui.reset(&hud);
    l4m.clips.reset(&clips);
    l4m.cam.reset(&player.camera->game_object());
    vc::GameObject& egg4 = egg(scene, l4, "CabinetEgg", "L4Egg", {4.6f, 0.9f, -2.0f}, true);
    carrier.L4Egg.reset(&egg4);
    carrier.l5drop.reset(&marker(scene, l4, "BedroomBoxArrow", {-4.0f, 0.5f, -0.8f}, gold, false));
    vc::GameObject& bedroom_box = volume(scene, l4, "BedroomBox", "Untagged", {-4.0f, 0.1f, -0.8f}, 0.3f, false);
    decor(scene, "BedroomBoxLook", vc::MeshKind::Box, {-4.0f, 0.06f, -0.8f}, {0.0f, 0.0f, 0.0f}, {0.4f, 0.12f, 0.4f},
          vc::Color{0.35f, 0.45f, 0.3f, 1.0f});
    // In spite of its name, l3Egg runs the drop box of level 4.
    auto& l4drop = bedroom_box.add_component<::spider::l3Egg>();
    l4drop.egg.reset(&egg4);
    l4drop.box.reset(&bedroom_box);
    l4drop.player.reset(&spider);
    // Centred just above the wardrobe and reaching from 1.75 to 2.35, so it covers a spider
    // standing on the top at 2.0. No link to it is kept here; it is told apart by its tag, as is
    // "CounterTop" in level 5.
    volume(scene, l4, "WardrobeTop", "Finish", {-0.6f, 2.05f, -3.6f}, 0.3f, false);
    marker(scene, l4, "WardrobeArrow", {-0.6f, 2.3f, -3.6f}, gold, true);

    // Level 5: the egg by the television, up onto the kitchen counter.
    vc::GameObject& l5 = root(scene, "level5", false);
    // Lies on the television stand: the box's lower side is at 0.52, just over the top at 0.5.
    vc::GameObject& egg5 = egg(scene, l5, "TvEgg", "L5Egg", {-2.0f, 0.6f, 0.5f}, true);
    marker(scene, l5, "TvEggArrow", {-2.0f, 1.0f, 0.5f}, gold, true);
    carrier.L5Egg.reset(&egg5);
    carrier.L5drop.reset(&marker(scene, l5, "CounterArrow", {4.6f, 1.2f, 2.0f}, gold, false));
    volume(scene, l5, "CounterTop", "Finish1", {4.6f, 0.95f, 2.0f}, 0.3f, false);

    vc::GameObject& free = root(scene, "FreeMode", false);
    marker(scene, free, "FreeFlag", {0.0f, 2.4f, 0.0f}, green, true);

    // The manager and its panels, made after every root. It wakes before the opening: a restored
    // level puts the opening away before the opening's own start-up runs.
    vc::GameObject& canvas = scene.create_object("StoryHUD");
    // The sort order puts the panels over canvases of a lower order.
    canvas.add_component<vc::Canvas>().sort_order = 15;
    vc::GameObject& m = scene.create_object("LevelManageMent");
    auto& lm = m.add_component<::spider::LevelManageMent>();
    m.add_component<::spider::ManageGame>();
    lm.Level1.reset(&l1);
    lm.Level2.reset(&l2);
    lm.level3.reset(&l3);
    lm.level4.reset(&l4);
    lm.level5.reset(&l5);
    lm.freemode.reset(&free);
    lm.player.reset(&spider);
    lm.controls.reset(&hud);
    // Only level 1's button passes an argument with its operation; the others leave it empty.
    lm.complete1.reset(&complete_panel(canvas, 1, lm, "level1End", vc::OpArg("Lvl1End")));
    lm.complete2.reset(&complete_panel(canvas, 2, lm, "level2End"));
    lm.complete3.reset(&complete_panel(canvas, 3, lm, "level3End"));
    lm.complete4.reset(&complete_panel(canvas, 4, lm, "level4end"));
    lm.complete5.reset(&complete_panel(canvas, 5, lm, "level5end"));
    // The panels need the manager for their buttons, so they are made long after the components
    // that show them, and the links go back only now. Level 1 ends through the dog, level 3
    // through its box, and levels 2, 4 and 5 through the carrier.
    doggy.Levelcomplete = lm.complete1;
    carrier.level2Complete = lm.complete2;
    l3m.levelcomplete = lm.complete3;
    carrier.level4comp = lm.complete4;
    carrier.level5complete = lm.complete5;
    hud.set_active(false);
    // Placed on the manager's object, because the HUD it refers to has just been switched off.
    m.add_component<ControlsWithScreen>().screen.reset(&hud);
    build_house_opening(scene, lm, l1, hud, spider);

    // The people, animals, hazards and scene events of the levels.
    build_house_cast(scene, {&l1, &l2, &l3, &l4, &l5, &free, &player, &dog, &doggy, &spooder, &carrier});

    // Added in every run, unlike the bot and the script.
    auto& report = scene.create_object("SpiderRoomReport").add_component<SpiderRoomReport>();
    report.walker.reset(player.body.walker);
    report.story = true;
}

}  // namespace content::spider
