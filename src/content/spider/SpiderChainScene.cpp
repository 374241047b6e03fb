/*
 * Builds the whole night story in one pass: rooms, player, play screen, menu, and a root object
 * for each stage. The stage roots start switched off and are handed to the MissionSave component,
 * so the story moves on by switching objects rather than by building them. Inside a stage, cameras
 * and figures have their own on or off flag, which takes effect once the parents above are on as
 * well. Captions sit on a separate canvas, so switching a stage off does not hide them; the story
 * components hold references to them instead. Two objects carry a loader that starts the scene
 * over.
 */
#include "content/spider/SpiderChainScene.h"

#include <string>

#include "content/spider/ControlsWithScreen.h"
#include "content/spider/RoomParts.h"
#include "content/spider/SceneLoader.h"
#include "content/spider/SpiderHouseScene.h"
#include "content/spider/SpiderHud.h"
#include "content/spider/SpiderPrefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/FirstScene.h"
#include "spider/Last.h"
#include "spider/Lastpoint.h"
#include "spider/Level2.h"
#include "spider/Level3.h"
#include "spider/MissionSave.h"
#include "spider/NexPoint.h"
#include "spider/NextTherapy.h"
#include "spider/SpaceShip.h"
#include "spider/StartPoint.h"
#include "spider/level2Manager.h"

namespace content::spider {

namespace {

using vc::UiBuilder;
using vc::Vec2;
using vc::Vec3;
namespace anchor = vc::ui_anchor;

// The object's own flag is all that is set here. Children added later may be flagged on and still
// stay hidden until this root is switched on.
vc::GameObject& root(vc::Scene& scene, const std::string& name, bool on, vc::GameObject* parent = nullptr) {
    vc::GameObject& r = scene.create_object(name, parent);
    r.set_active(on);
    return r;
}

// A camera over the player's, looking from `from` at `at`.
vc::GameObject& shot(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& from,
                     const Vec3& at, bool on) {
    vc::GameObject& c = scene.create_object(name, &parent);
    c.transform().set_position(from);
    // The two points must differ, since their difference is normalised into the viewing direction.
    c.transform().set_rotation(vc::look_rotation(vc::normalized(at - from)));
    c.add_component<vc::Camera>().depth = 5.0f;
    c.set_active(on);
    return c;
}

// A plain stand-in figure (a person of the chain) as a coloured box.
vc::GameObject& figure(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at,
                       const vc::Color& color, bool on) {
    vc::GameObject& f = scene.create_object(name, &parent);
    f.transform().set_position(at);
    vc::GameObject& body = scene.create_object(name + "Body", &f);
    // The box is 0.9 high and centred 0.45 up, so its underside is at 0 and the figure's own
    // position is where its feet are.
    body.transform().set_local_position(Vec3(0.0f, 0.45f, 0.0f));
    body.transform().set_local_scale(Vec3(0.3f, 0.9f, 0.2f));
    body.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color);
    f.set_active(on);
    return f;
}

// A guide point: a glowing marker with a volume the player's spider sets off.
vc::GameObject& point(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const Vec3& at, bool on) {
    vc::GameObject& p = scene.create_object(name, &parent);
    p.transform().set_position(at);
    auto& box = p.add_component<vc::BoxCollider>();
    // Half a unit each way in full, so a guide point at height 0.1 has a volume from -0.15 to
    // 0.35. It reaches through the floor and catches a spider walking on it.
    box.set_size(Vec3(0.5f));
    // As a trigger it reports contact without blocking the way.
    box.set_is_trigger(true);
    vc::GameObject& look = scene.create_object(name + "Look", &p);
    look.transform().set_local_position(Vec3(0.0f, 0.3f, 0.0f));
    look.transform().set_local_scale(Vec3(0.12f, 0.3f, 0.12f));
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, vc::Color{0.3f, 0.9f, 1.0f, 1.0f}).material.unlit =
        true;
    p.set_active(on);
    return p;
}

// The height is an offset from the canvas's bottom edge. Captions that may show together need
// different values, such as 60 and 100 for the date and message of scene three.
vc::Label& text(vc::GameObject& canvas, const std::string& name, const std::string& line, float y, bool on) {
    vc::Label& l = UiBuilder::label(canvas, name, anchor::kBottom, Vec2(1100.0f, 50.0f), Vec2(0.0f, y), line, 30.0f);
    l.color = vc::Color{0.95f, 0.92f, 0.8f, 1.0f};
    l.game_object().set_active(on);
    return l;
}

// Starts the scene again (at its menu) a moment after it is switched on.
void ends_scene(vc::GameObject& o, float after) {
    auto& again = o.add_component<SceneLoader>();
    again.scene_name = "spider_chain";
    again.delay = after;
}

}  // namespace

void build_spider_chain(vc::Scene& scene) {
    // The order matters from here: the play screen is built from the player, and the story parts
    // below take references to the spider, its camera and that screen.
    build_house_rooms(scene);
    PlayerSpider player = build_player_spider(scene, {2.5f, 0.1f, 1.0f}, vc::kUp, vc::kForward);
    vc::GameObject& spider = *player.body.root;
    build_spider_hud(scene, player);
    // The result is used without a test, so the screen must have been built under exactly this
    // name by the call above.
    vc::GameObject& hud = *scene.find("SpiderHUD");
    hud.set_active(false);
    vc::Canvas& canvas = UiBuilder::canvas(scene, "ChainCanvas", 12);
    vc::GameObject& ui = canvas.game_object();

    // This component is the hub of the scene: nearly every stage built below ends up in one of its
    // fields, and the menu's buttons call its operations.
    auto& save = scene.create_object("MissionSave").add_component<::spider::MissionSave>();
    // The play screen goes to two components on this object, so a change to how it is shown has to
    // suit both.
    save.game_object().add_component<ControlsWithScreen>().screen.reset(&hud);
    save.controls.reset(&hud);

    // Night: a dim lamp over the hall, switched on with the scene.
    vc::GameObject& env = root(scene, "ChainEnvironment", false);
    decor(scene, "NightLamp", vc::MeshKind::Sphere, {2.5f, 2.3f, -2.0f}, {0.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f},
          vc::Color{1.0f, 0.9f, 0.6f, 1.0f}, true);
    save.env.reset(&env);

    // The menu.
    vc::UiElement& menu = UiBuilder::stretched(ui, "ChainMenu");
    menu.game_object().add_component<vc::Image>().color = vc::Color{0.02f, 0.03f, 0.08f, 0.8f};
    UiBuilder::label(menu.game_object(), "ChainTitle", anchor::kCenter, Vec2(900.0f, 90.0f), Vec2(0.0f, 140.0f),
                     "The night story", 64.0f)
        .color = vc::Color{0.7f, 0.8f, 1.0f, 1.0f};
    // Each op is the name of an operation on the save component and must match its bound name
    // letter for letter, including the odd capitals of "rateUS". Rows are 80 apart and the buttons
    // 64 high, which leaves a gap of 16.
    const struct {
        const char* name;
        const char* caption;
        const char* op;
        float y;
    } buttons[] = {{"ChainPlay", "Play", "Menu", 20.0f},
                   {"ChainRate", "Rate us", "rateUS", -60.0f},
                   {"ChainMoreApps", "More apps", "MoreApps", -140.0f},
                   {"ChainExit", "Exit", "Exit", -220.0f}};
    for (const auto& b : buttons) {
        UiBuilder::button(menu.game_object(), b.name, anchor::kCenter, Vec2(280.0f, 64.0f), Vec2(0.0f, b.y), b.caption,
                          vc::Color{0.25f, 0.35f, 0.7f, 1.0f})
            .on_click.add(save, b.op);
    }
    save.menuPanel.reset(&menu.game_object());

    // Scene one: the house at night; 6 s in, the view moves to the kitchen and the scene ends.
    save._startDia.reset(
        &text(ui, "ChainStartDialogue", "Night. The family sleeps, and something moves in the kitchen.", 40.0f, false)
             .game_object());
    vc::GameObject& first = root(scene, "ChainFirst", false);
    // The camera is flagged on under a root that is off, so switching the stage on brings its view
    // with it.
    shot(scene, first, "FirstCamera", {-4.0f, 2.0f, 3.5f}, {0.0f, 0.5f, 0.0f}, true);
    // The cut is a root of its own, not a child of the first stage, so it can stay on when that
    // stage is switched off. Switching it on brings both the kitchen view and the countdown to the
    // restart.
    vc::GameObject& cut = root(scene, "FirstCut", false);
    shot(scene, cut, "FirstCutCamera", {4.3f, 1.6f, 0.5f}, {2.5f, 0.6f, 3.0f}, true);
    ends_scene(cut, 4.0f);
    first.add_component<::spider::FirstScene>().cut.reset(&cut);
    save._first.reset(&first);

    // Scene two: from the bedroom along the guide points to the kitchen, where the others wait.
    vc::GameObject& second = root(scene, "ChainSecond", false);
    // An empty object whose place marks where the scene begins, in front of the bed; its component
    // gets the spider and the play screen to work on.
    vc::GameObject& start = scene.create_object("ChainStart", &second);
    start.transform().set_position({-3.0f, 0.1f, -1.2f});
    auto& sp = start.add_component<::spider::StartPoint>();
    sp.game.reset(&spider);
    sp.uis.reset(&hud);
    vc::GameObject& second_start = root(scene, "SecondStart", false, &second);
    vc::GameObject& intro_cam = shot(scene, second, "SecondCamera", {-1.0f, 1.8f, -3.5f}, {-3.0f, 0.2f, -1.2f}, true);
    auto& l2m = second.add_component<::spider::level2Manager>();
    // This object has nothing under it; it serves as a switch that is off until the level's
    // manager is done with it.
    l2m.level2start.reset(&second_start);
    l2m._Instruction.reset(
        &text(ui, "SecondInstruction", "Follow the blue lights to the kitchen.", 40.0f, false).game_object());
    l2m._cam1.reset(&intro_cam);
    l2m._controls.reset(&hud);
    const Vec3 path[] = {{-0.5f, 0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, {2.5f, 0.1f, 2.5f}};
    // Plain pointers are enough, as the scene owns the points and the list is used only while
    // building.
    std::vector<vc::GameObject*> points;
    points.reserve(3);
    // Only the first point starts on, so the player sees one light at a time.
    for (int i = 0; i < 3; ++i)
        points.push_back(&point(scene, second, "GuidePoint" + std::to_string(i + 1), path[i], i == 0));
    // Two links join three points: i = 0 ties GuidePoint1 to GuidePoint2, and i = 1 ties
    // GuidePoint2 to GuidePoint3. The third has no successor and gets a different component below.
    // A longer path needs this bound, the reserve and the index of the last point changed
    // together.
    for (int i = 0; i < 2; ++i) {
        auto& n = points[i]->add_component<::spider::NexPoint>();
        n.current.reset(points[i]);
        n.next.reset(points[i + 1]);
    }
    // Both figures are flagged on, so this one switch shows them together and starts the countdown
    // to the restart.
    vc::GameObject& enemies = root(scene, "SecondEnemies", false, &second);
    figure(scene, enemies, "Uncle", {3.5f, 0.0f, 3.2f}, vc::Color{0.6f, 0.2f, 0.2f, 1.0f}, true);
    figure(scene, enemies, "Auntie", {1.5f, 0.0f, 3.4f}, vc::Color{0.6f, 0.3f, 0.5f, 1.0f}, true);
    ends_scene(enemies, 5.0f);
    points[2]->add_component<::spider::Lastpoint>().enemies.reset(&enemies);
    save.second.reset(&second);

    // Scenes of the chain nothing leads to yet (see the menu's rows), kept as places.
    save.level1.reset(&root(scene, "ChainLevel1", false));
    save.level3.reset(&root(scene, "ChainLevel3", false));
    save.level4.reset(&root(scene, "ChainLevel4", false));
    save.level5.reset(&root(scene, "ChainLevel5", false));

    // Scene three: the bedroom at night, told by the timed cut-scene; it ends sadly, then closes.
    vc::GameObject& third = root(scene, "ChainThird", false);
    vc::GameObject& third_start = scene.create_object("ThirdStart", &third);
    third_start.transform().set_position({-1.5f, 0.1f, -1.0f});
    third_start.add_component<::spider::Level2>().game.reset(&spider);
    auto& ship = third.add_component<::spider::SpaceShip>();
    auto& l3 = third.add_component<::spider::Level3>();
    // Disabled while it is being wired up; the ship component gets the reference it needs to
    // enable it.
    l3.set_enabled(false);
    ship.level3.reset(&l3);
    ship.msglevel3.reset(&text(ui, "ThirdMessage", "Later that night...", 100.0f, false).game_object());
    ship.date.reset(&text(ui, "ThirdDate", "2:14 am", 60.0f, false).game_object());
    l3.SC.reset(&player.camera->game_object());
    vc::GameObject& lucie_cam = shot(scene, third, "LucieCamera", {-1.0f, 1.5f, -0.5f}, {-3.0f, 0.5f, -2.8f}, false);
    l3.luciecam.reset(&lucie_cam);
    // The camera's slow move once the friend comes (switched on as an animation controller would be).
    auto& pan = lucie_cam.add_component<vc::SplineMover>();
    // The first waypoint is the camera's own position, so the move starts without a jump. The path
    // is short, about 0.54 units in all.
    pan.waypoints = {{-1.0f, 1.5f, -0.5f}, {-1.4f, 1.3f, -0.2f}};
    pan.speed = 0.1f;
    // Without this the camera would turn to face along its path; it should keep the view towards
    // the bed that was set when it was made.
    pan.facing = vc::PathFacing::None;
    pan.set_enabled(false);
    l3.cam.reset(&pan);
    // One of two audio sources on the same object. Looking one up by type could not tell them
    // apart, so each is passed on by its own reference.
    auto& hum = third.add_component<vc::AudioSource>();
    l3.audioSource.reset(&hum);
    vc::GameObject& scene3 = root(scene, "ThirdScene", false, &third);
    l3._Level3.reset(&scene3);
    // Most figures in this scene start off and are shown one by one through these fields; only
    // AlexStanding is on from the start.
    l3.lucie.reset(&figure(scene, scene3, "Lucie", {-3.0f, 0.5f, -3.0f}, vc::Color{0.9f, 0.7f, 0.3f, 1.0f}, false));
    l3.loverm.reset(&figure(scene, scene3, "Friend", {-2.2f, 0.0f, -1.5f}, vc::Color{0.3f, 0.6f, 0.3f, 1.0f}, false));
    l3.Alex.reset(&figure(scene, scene3, "Alex", {-1.0f, 0.0f, -0.6f}, vc::Color{0.2f, 0.4f, 0.8f, 1.0f}, false));
    l3.oA.reset(&figure(scene, scene3, "AlexStanding", {-1.6f, 0.0f, -1.0f}, vc::Color{0.2f, 0.4f, 0.8f, 1.0f}, true));
    // This figure stands in exactly the same spot as AlexStanding, and its path starts there too,
    // so swapping the two looks like one person setting off.
    vc::GameObject& leaving =
        figure(scene, scene3, "AlexLeaving", {-1.6f, 0.0f, -1.0f}, vc::Color{0.2f, 0.4f, 0.8f, 1.0f}, false);
    auto& away = leaving.add_component<vc::SplineMover>();
    away.waypoints = {{-1.6f, 0.0f, -1.0f}, {0.0f, 0.0f, -0.5f}, {2.5f, 0.0f, -2.5f}};
    away.speed = 0.8f;
    // The mover has its own switch, separate from the figure's, so the figure can be shown before
    // it starts to walk.
    away.set_enabled(false);
    l3.nA.reset(&leaving);
    l3.ss.reset(&away);
    l3.Ecame.reset(&shot(scene, scene3, "EnemyCamera", {2.0f, 1.4f, -1.0f}, {-2.0f, 0.3f, -2.0f}, false));
    // The intruders are nested in the scene's root, so they vanish with it even if their own
    // switch is left on.
    vc::GameObject& gang = root(scene, "ThirdEnemies", false, &scene3);
    figure(scene, gang, "Intruder1", {-0.5f, 0.0f, -1.8f}, vc::Color{0.15f, 0.15f, 0.15f, 1.0f}, true);
    figure(scene, gang, "Intruder2", {0.2f, 0.0f, -2.4f}, vc::Color{0.15f, 0.15f, 0.15f, 1.0f}, true);
    l3.Enemies.reset(&gang);
    auto& love = third.add_component<vc::AudioSource>();
    l3.love.reset(&love);
    // A sibling of the nested scene, not a child, so the ending can show while the figures are
    // switched off.
    vc::GameObject& part4 = root(scene, "ThirdEnd", false, &third);
    l3.part4.reset(&part4);
    l3.Sadmsg.reset(&text(ui, "ThirdSadMessage", "And the house was quiet again.", 100.0f, false).game_object());
    auto& last = part4.add_component<::spider::Last>();
    last.panel.reset(&text(ui, "LastPanel", "The night story is over.", 160.0f, false).game_object());
    last.text.reset(&text(ui, "LastText", "Free play is open.", 60.0f, false).game_object());
    save.level2.reset(&third);

    // After the chain: free play in the house.
    vc::GameObject& free = root(scene, "ChainFreePlay", false);
    free.add_component<::spider::NextTherapy>();
    // The marker is flagged on and so appears together with the free play root.
    point(scene, free, "FreeFlag", {0.0f, 0.1f, 0.0f}, true);
    save.enjoyfree.reset(&free);
    // The third scene now sits in two fields, level2 and lastscene, and the second scene likewise
    // in second and points. Switching through either field acts on the same object, so keep the
    // pairs in step when changing one.
    save.lastscene.reset(&third);
    save.points.reset(&second);
}

}  // namespace content::spider
