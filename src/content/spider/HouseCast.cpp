/*
 * Fills the house with its people, the dog's look, the screens and the triggers of each level, and
 * wires them to the gameplay components by reference. shared_parts() makes one HouseKit with the
 * spider, camera, canvas and lost panel, and the other builders take what they share from it.
 * People, triggers and views are parented to the root of their level, so switching that root
 * switches them together; the screens hang on the shared canvas instead. References are filled in
 * while building, hence the order of the calls in build_house_cast().
 */
#include "content/spider/HouseCast.h"

#include <string>

#include "content/spider/ControlsSwitch.h"
#include "content/spider/CutSceneEnd.h"
#include "content/spider/DogLook.h"
#include "content/spider/HouseEvents.h"
#include "content/spider/HouseKit.h"
#include "content/spider/HousePeople.h"
#include "content/spider/PanelCloser.h"
#include "content/spider/SpiderDown.h"
#include "content/spider/SpiderGait.h"
#include "content/spider/SpiderPrefab.h"
#include "content/spider/StartState.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/motion/SplineMover.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/Boy.h"
#include "spider/Doggy.h"
#include "spider/FFreeWalk.h"
#include "spider/FakeEgg.h"
#include "spider/FreeFollow.h"
#include "spider/FreeMode.h"
#include "spider/Level2Manage.h"
#include "spider/Level4Manage.h"
#include "spider/MomS.h"
#include "spider/NPC.h"
#include "spider/SpiderAudio.h"
#include "spider/SpiderController.h"
#include "spider/Spooder.h"
#include "spider/WKILL.h"
#include "spider/l4Mom.h"

namespace content::spider {

namespace {

using vc::Vec3;
namespace anchor = vc::ui_anchor;

const vc::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const vc::Color kRed{1.0f, 0.25f, 0.2f, 1.0f};
const vc::Color kGreen{0.35f, 1.0f, 0.45f, 1.0f};

// With the centre pivot, a bar 100 deep at 56 above the top edge has its lower side 6 units off
// the screen, and the bottom one at -82 clears its edge by 32. The width of 4000 leaves room for
// very wide screens.
vc::UiElement& bar(vc::GameObject& canvas, const char* name, vc::Vec2 at_anchor, float y) {
    vc::Image& b =
        vc::UiBuilder::image(canvas, name, at_anchor, {4000.0f, 100.0f}, {0.0f, y}, vc::Color{0.0f, 0.0f, 0.0f, 1.0f});
    // Centred on its place: out of sight above or below the screen when out, 65 and 57 units deep
    // when in.
    auto& e = *b.game_object().get_component<vc::UiElement>();
    e.pivot = vc::Vec2(0.5f);
    return e;
}

// The operation is looked up by name on the spooder, so op has to match a name that Spooder binds;
// a misspelt one is not caught by the compiler.
vc::Button& button(vc::GameObject& parent, const std::string& name, float x, float y, const char* caption,
                   ::spider::Spooder& spooder, const char* op) {
    vc::Button& b = vc::UiBuilder::button(parent, name, anchor::kCenter, {220.0f, 64.0f}, {x, y}, caption,
                                          vc::Color{0.15f, 0.45f, 0.6f, 1.0f});
    b.on_click.add(spooder, op);
    return b;
}

// A full-screen panel with a title and restart and home buttons; at scale 0.
vc::GameObject& menu_panel(vc::GameObject& canvas, const std::string& name, const std::string& title,
                           ::spider::Spooder& spooder, bool resume) {
    vc::UiElement& p = vc::UiBuilder::stretched(canvas, name);
    p.game_object().add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.7f};
    vc::Label& t = vc::UiBuilder::label(p.game_object(), name + "Title", anchor::kCenter, {900.0f, 80.0f},
                                        {0.0f, 110.0f}, title, 46.0f);
    t.alignment = vc::TextAlign::MiddleCenter;
    // Buttons are 220 wide and 240 apart, centred as a row: with resume they stand at -240, 0 and
    // 240, without it restart and home stand at -120 and 120.
    const float x0 = resume ? -240.0f : -120.0f;
    if (resume) button(p.game_object(), name + "Resume", x0, -10.0f, "Resume", spooder, "resume");
    button(p.game_object(), name + "Restart", x0 + (resume ? 240.0f : 0.0f), -10.0f, "Restart", spooder, "Restart");
    button(p.game_object(), name + "Home", x0 + (resume ? 480.0f : 240.0f), -10.0f, "Spiders", spooder, "home");
    // The panel stays an active object and is hidden by its scale alone, so it takes a scale
    // change to show it; set_active(true) would leave it invisible.
    p.game_object().transform().set_local_scale(Vec3(0.0f));
    return p.game_object();
}

// roots.player with its camera, and roots.spooder, are used without a test and must be filled in.
// The kit is returned by value, but its pointers lead to objects in the scene, so copies share the
// same canvas and panels.
HouseKit shared_parts(vc::Scene& scene, const HouseRoots& roots) {
    HouseKit kit;
    kit.scene = &scene;
    kit.spider = roots.player->body.root;
    kit.camera = roots.player->camera;
    kit.player_cam = &roots.player->camera->game_object();
    kit.spooder = roots.spooder;
    vc::Canvas& canvas = vc::UiBuilder::canvas(scene, "CastHUD", 5);
    kit.canvas = &canvas.game_object();
    kit.play_ui = &vc::UiBuilder::stretched(*kit.canvas, "PlayUI");
    // A plain object whose one job is to carry ControlsSwitch; player_story() hands it to the
    // spooder, which can then hide the touch controls by switching the object off.
    vc::GameObject& controls = scene.create_object("Controls");
    controls.add_component<ControlsSwitch>();
    kit.controls = &controls;
    vc::UiBuilder::button(kit.play_ui->game_object(), "Pause", anchor::kTopRight, {150.0f, 56.0f}, {-110.0f, -100.0f},
                          "Pause", vc::Color{0.2f, 0.2f, 0.25f, 0.85f})
        .on_click.add(*roots.spooder, "pauseGame");
    // The single lost panel: the father, both mothers, the boy, the free-play people and
    // SpiderDown all get this same one, so a change to it shows in every level.
    kit.lost = &menu_panel(*kit.canvas, "LostPanel", "You were caught!", *roots.spooder, false);
    return kit;
}

// The player spider's briefings, pause menu, sounds, safe-zone signs and death.
void player_story(const HouseRoots& roots, HouseKit& kit) {
    ::spider::Spooder& sp = *roots.spooder;
    vc::GameObject& canvas = *kit.canvas;
    sp.bl1.reset(&bar(canvas, "LetterboxTop", anchor::kTop, 56.0f));
    sp.bl2.reset(&bar(canvas, "LetterboxBottom", anchor::kBottom, -82.0f));
    sp.controls.reset(kit.controls);
    sp.ccam.reset(kit.camera);
    sp.pause.reset(&menu_panel(canvas, "PausePanel", "Paused", sp, true));
    vc::GameObject& first_hint = panel(canvas, "Instruction1", "The dog is hungry: find its bowl", 250.0f);
    auto& closer = first_hint.add_component<PanelCloser>();
    vc::UiBuilder::button(first_hint, "Instruction1Close", anchor::kRight, {56.0f, 56.0f}, {-36.0f, 0.0f}, "X",
                          vc::Color{0.5f, 0.2f, 0.2f, 1.0f})
        .on_click.add(closer, "close");
    sp.instruction1.reset(&first_hint);
    sp.waitingDog.reset(&panel(canvas, "WaitingDog", "Wait here, the dog is coming...", 150.0f));
    sp.instruction2.reset(&panel(canvas, "Instruction2", "Dad left the food out: go to the bowl!", 150.0f));
    sp.instuction3.reset(&panel(canvas, "Instruction3a", "Carry mum's eggs to the basket", 150.0f));
    sp.instuciton3_1.reset(
        &panel(canvas, "Instruction3b", "Stay out of mum's sight: the green places hide you", 150.0f));
    sp.instruction3.reset(&panel(canvas, "Instruction4", "Climb to the top of the wardrobe!", 150.0f));
    sp.warning.reset(&sign(canvas, "HiddenSign", "Hidden", -130.0f, kGreen));

    vc::GameObject& spider = *kit.spider;
    // Each call adds one more AudioSource to the spider, so a get_component<AudioSource>() could
    // not tell them apart. They start disabled, and SpiderAudio gets a reference to each.
    auto sound = [&](const char* clip, bool loop) -> vc::AudioSource& {
        auto& a = spider.add_component<vc::AudioSource>();
        a.clip = vc::ClipSynth::builtin(clip);
        a.loop = loop;
        a.volume = 0.5f;
        a.set_enabled(false);
        return a;
    };
    auto& audio = spider.add_component<::spider::SpiderAudio>();
    audio.walk.reset(&sound("spider_walk", true));
    audio.idle.reset(&sound("footstep", false));
    audio.scream.reset(&sound("scream", false));
    audio.warning.reset(&sign(canvas, "DangerSign", "Careful: you can be seen!", -90.0f, kRed));
    // Standing and walking call the sound hooks as they begin; the death screams, then ends.
    vc::AnimatorControllerBuilder b("spider_body");
    b.float_param("Speed");
    b.layer("Base");
    b.state("Idle").length(1.0f).event(0.02f, "spidle");
    b.state("Walk").length(1.0f).event(0.02f, "spwalk");
    // The events come in the order 0.05, 0.1, 0.95, so spiderDown is called near the end, after
    // the scream hook. The state does not loop, so they fire once per death.
    b.state("Sdeath")
        .length(1.2f)
        .no_loop()
        .event(0.05f, "spwalkoff")
        .event(0.1f, "spscream")
        .event(0.95f, "spiderDown");
    // Both transitions share the threshold 0.05, one above it and one below, so a Speed of exactly
    // 0.05 keeps the current state. Sdeath has no transition, so it is entered by playing it by
    // name.
    b.transition("Idle", "Walk").when_greater("Speed", 0.05f).duration(0.1f);
    b.transition("Walk", "Idle").when_less("Speed", 0.05f).duration(0.1f);
    auto& sani = spider.add_component<vc::Animator>();
    sani.apply_root_motion = false;
    sani.set_controller(b.build());
    auto& gait = spider.add_component<SpiderGait>();
    gait.anim.reset(&sani);
    gait.walker.reset(roots.player->body.walker);
    audio.sani.reset(&sani);
    auto& down = spider.add_component<SpiderDown>();
    down.controller.reset(roots.player->controller);
    down.walker.reset(roots.player->body.walker);
    down.lost.reset(kit.lost);
}

void dog_look(vc::Scene& scene, const HouseRoots& roots) {
    vc::GameObject& dog = *roots.dog;
    const vc::Color fur{0.6f, 0.42f, 0.25f, 1.0f}, dark{0.35f, 0.22f, 0.12f, 1.0f};
    // DogLook turns just the pivots made here, one for the head, one for the tail and one per leg;
    // the visible boxes are their children, set off from the pivot so that they swing about the
    // neck, hip or tail root.
    auto& look = dog.add_component<DogLook>();
    vc::GameObject& head = scene.create_object("DogHead", &dog);
    head.transform().set_local_position({0.0f, 0.12f, 0.3f});
    shape(scene, head, "DogSkull", vc::MeshKind::Box, {0.0f, 0.02f, 0.08f}, {0.18f, 0.16f, 0.2f}, fur);
    shape(scene, head, "DogNose", vc::MeshKind::Box, {0.0f, -0.02f, 0.2f}, {0.08f, 0.07f, 0.08f}, dark);
    for (float x : {-0.07f, 0.07f}) {
        shape(scene, head, "DogEar", vc::MeshKind::Box, {x, 0.1f, 0.05f}, {0.04f, 0.08f, 0.06f}, dark);
    }
    look.head.reset(&head);
    // The order is front left, front right, back left, back right, as DogLook expects: it swings
    // indexes 0 and 3 together against 1 and 2, so a different order would break the diagonal
    // trot.
    const Vec3 hips[] = {{-0.1f, -0.1f, 0.22f}, {0.1f, -0.1f, 0.22f}, {-0.1f, -0.1f, -0.22f}, {0.1f, -0.1f, -0.22f}};
    for (const Vec3& at : hips) {
        vc::GameObject& leg = scene.create_object("DogLeg", &dog);
        leg.transform().set_local_position(at);
        // The box is 0.15 tall and hangs 0.075 below the pivot, so its top end stays at the hip
        // while it swings.
        shape(scene, leg, "DogLegLook", vc::MeshKind::Box, {0.0f, -0.075f, 0.0f}, {0.06f, 0.15f, 0.06f}, fur);
        look.legs.emplace_back(&leg);
    }
    vc::GameObject& tail = scene.create_object("DogTail", &dog);
    tail.transform().set_local_position({0.0f, 0.1f, -0.3f});
    shape(scene, tail, "DogTailLook", vc::MeshKind::Box, {0.0f, 0.0f, -0.08f}, {0.04f, 0.04f, 0.16f}, dark);
    look.tail.reset(&tail);

    vc::AnimatorControllerBuilder b("dog");
    b.layer("Base");
    // The states are given a name and a length but no motion: the names must match the strings
    // DogLook compares, or the dog falls back to the trot.
    b.state("Armature|Walk").length(0.6f);
    b.state("Armature|Eating").length(1.0f);
    b.state("Armature|Run").length(0.4f);
    auto& anim = dog.add_component<vc::Animator>();
    anim.apply_root_motion = false;
    anim.set_controller(b.build());
    look.anim.reset(&anim);
    roots.doggy->anim.reset(&anim);
    auto& bark = dog.add_component<vc::AudioSource>();
    bark.clip = vc::ClipSynth::builtin("bark");
    bark.volume = 0.6f;
    roots.doggy->dogwalk.reset(&bark);
}

// Level 1, the kitchen: the father walks along the counter with his spoon; the briefing's dad
// view and the food he leaves.
void level1(vc::Scene& scene, const HouseRoots& roots, HouseKit& kit) {
    vc::GameObject& l1 = *roots.level1;
    ::spider::Spooder& sp = *kit.spooder;
    // Just ahead of the spider's start, one after the other on the way to the bowl.
    trigger_box(scene, l1, "Mission1", "Mission1", {2.5f, 0.1f, 1.4f}, {0.8f, 0.4f, 0.4f});
    // Mission1 ends at z 1.6 and this box begins at 1.75, so on the way to the bowl the spider
    // leaves the first before it enters the second.
    trigger_box(scene, l1, "Mission2", "Mission2", {2.5f, 0.1f, 1.8f}, {0.8f, 0.4f, 0.1f});
    sp.level1point.reset(&guide_post(scene, l1, "Level1Point", {2.5f, 0.4f, 1.8f}, kGold, true));
    // A slow stroll along the north wall behind the kitchen table, in sight of the spider's start
    // but clear of the way from the start to the bowl and up the north wall.
    HousePerson dad = build_person(scene, l1, "Dad", {0.6f, 0.0f, 3.7f}, 90.0f, {{0.25f, 0.5f, 0.3f, 1.0f}, 1.8f},
                                   {{0.6f, 0.0f, 3.7f}, {1.4f, 0.0f, 3.7f}}, true);
    dad.path->speed = 0.3f;
    dad.root->add_component<StartState>().state = "M_walk";
    auto& npc = dad.root->add_component<::spider::NPC>();
    npc.uncle.reset(dad.root);
    npc.dadmove.reset(dad.path);
    npc.anim.reset(dad.anim);
    npc.lost.reset(kit.lost);
    npc.spider.reset(kit.spider);
    npc.came.reset(kit.camera);
    vc::GameObject& spoon = shape(scene, *dad.root, "Spoon", vc::MeshKind::Box, {0.3f, 1.0f, 0.35f},
                                  {0.04f, 0.04f, 0.4f}, vc::Color{0.8f, 0.8f, 0.85f, 1.0f});
    spoon.set_active(false);
    npc.spoon.reset(&spoon);
    // Parented to the father, so the view and the hit effect move along his path with him, whereas
    // DadView below belongs to the level and stays put.
    npc.dadAttack.reset(&shot(scene, *dad.root, "DadAttackView", {-1.2f, 1.2f, 1.5f}, {0.0f, 0.6f, 0.0f}));
    npc.particle.reset(&effect(scene, *dad.root, "DadHit", {0.0f, 0.3f, 0.6f}, kRed));
    sp.dadca.reset(&shot(scene, l1, "DadView", {2.6f, 1.4f, 1.2f}, {1.0f, 1.0f, 3.7f}));
    vc::GameObject& food =
        effect(scene, l1, "FoodDrop", {2.5f, 0.12f, 2.2f}, vc::Color{0.55f, 0.35f, 0.15f, 1.0f}, 0.12f);
    sp.foodD.reset(&food);
}

// Level 2: the mother walks the hall's north side, stopping to talk at both ends; where she walks
// is a warning zone. The corner by the hall door, the space under the kitchen table and the egg
// basket are safe. Level 1 may end anywhere in the kitchen, so she and her zone keep out of it.
void level2(vc::Scene& scene, const HouseRoots& roots, HouseKit& kit) {
    vc::GameObject& l2 = *roots.level2;
    ::spider::Spooder& sp = *kit.spooder;
    trigger_box(scene, l2, "Mission3", "Mission3", {0.6f, 0.2f, 0.5f}, {0.6f, 0.5f, 1.2f});
    sp.levelpoint.reset(&guide_post(scene, l2, "Level2Point", {0.6f, 0.4f, 0.5f}, kGold, true));
    sp.arrow1.reset(&guide_post(scene, l2, "Level2Arrow", {1.6f, 0.4f, 0.8f}, kGold, true));
    HousePerson mum = build_person(scene, l2, "Mum", {1.6f, 0.0f, -1.2f}, 90.0f, {{0.75f, 0.2f, 0.25f, 1.0f}, 1.65f},
                                   {{1.6f, 0.0f, -1.2f}, {4.2f, 0.0f, -1.2f}}, true);
    body_volume(*mum.root, "Mum", {0.5f, 1.65f, 0.5f});
    mum.root->add_component<StartState>().state = "F_walk";
    auto& moms = mum.root->add_component<::spider::MomS>();
    moms.auntie.reset(mum.root);
    moms.momS.reset(mum.path);
    moms.anim.reset(mum.anim);
    moms.losepanel.reset(kit.lost);
    moms.player.reset(kit.spider);
    moms.particle.reset(&effect(scene, *mum.root, "MumHit", {0.0f, 0.3f, 0.6f}, kRed));
    // The talk points sit on the two ends of mum's path, x 4.2 and 1.6 at z -1.2, and at 0.8 they
    // are within her 1.65-high body volume. Move the path and these boxes have to move with it.
    trigger_box(scene, l2, "TalkPoint1", "P1", {4.2f, 0.8f, -1.2f}, Vec3(0.3f));
    trigger_box(scene, l2, "TalkPoint2", "P2", {1.6f, 0.8f, -1.2f}, Vec3(0.3f));
    sp.momca.reset(&shot(scene, l2, "MumView", {0.6f, 1.4f, 0.6f}, {2.9f, 1.0f, -1.5f}));

    // Where mum looks: the hall's north side (off while the spider hides in a safe place).
    vc::GameObject& detector = scene.create_object("Detector", &l2);
    // The volume covers x 1.6 to 4.2 and z -2.3 to -1.1, which takes in her whole walk at z -1.2
    // and stops short of the safe corner, x 0.3 to 0.9. The red mark is a child of the same
    // detector, so the two appear and vanish together.
    trigger_box(scene, detector, "MumSight", "warning", {2.9f, 0.4f, -1.7f}, {2.6f, 0.8f, 1.2f});
    shape(scene, detector, "MumSightMark", vc::MeshKind::Plane, {2.9f, 0.004f, -1.7f}, {2.6f, 1.0f, 1.2f},
          vc::Color{1.0f, 0.1f, 0.1f, 0.3f}, true);
    trigger_box(scene, l2, "HallCorner", "safeZone", {0.6f, 0.3f, -0.6f}, Vec3(0.6f));
    shape(scene, l2, "HallCornerMark", vc::MeshKind::Plane, {0.6f, 0.004f, -0.6f}, {0.6f, 1.0f, 0.6f},
          vc::Color{0.2f, 1.0f, 0.3f, 0.3f}, true);
    // player_story() has to have run already: it adds SpiderAudio to the spider, and the result of
    // get_component is used here without a test.
    kit.spider->get_component<::spider::SpiderAudio>()->detect.reset(&detector);
    trigger_box(scene, l2, "UnderTable", "safeZone", {1.3f, 0.3f, 3.0f}, {0.9f, 0.55f, 0.6f});
    shape(scene, l2, "UnderTableMark", vc::MeshKind::Plane, {1.3f, 0.004f, 3.0f}, {0.9f, 1.0f, 0.6f},
          vc::Color{0.2f, 1.0f, 0.3f, 0.3f}, true);
    vc::GameObject& nest = trigger_box(scene, l2, "BasketHide", "safeZone", {-4.5f, 0.2f, 1.5f}, Vec3(0.8f));
    // The box is disabled before it is handed over, so the basket gives no cover until the
    // carrier's safezone is enabled. With no carrier, or one that already has a safe zone, the box
    // stays as trigger_box() made it.
    if (roots.carrier && !roots.carrier->safezone) {
        // The basket hides the spider once it carries an egg.
        auto* v = nest.get_component<vc::BoxCollider>();
        v->set_enabled(false);
        roots.carrier->safezone.reset(v);
    }
    sp.pickUpfirst.reset(&guide_post(scene, l2, "FirstEggPoint", {-4.5f, 0.45f, 3.5f}, kGreen, false));
    sp.pickup.reset(&shot(scene, l2, "EggsView", {-2.0f, 1.5f, 1.2f}, {-4.5f, 0.2f, 2.5f}));
    // The view of the hiding places ends as the player's camera comes back.
    vc::GameObject& hide_view = shot(scene, l2, "HideView", {1.6f, 1.0f, 0.6f}, {0.6f, 0.1f, -0.6f});
    // Both object lists are left empty, so CutSceneEnd does one thing here: 5.2 seconds after the
    // view comes on it switches the view's own object off.
    hide_view.add_component<CutSceneEnd>().after = 5.2f;
    sp.hidepoint.reset(&hide_view);
}

// Level 3, the bedroom: the boy sits playing under a shelf with the trap egg on it. Dropped on
// him, it scares him off along his path out of the room.
void level3(vc::Scene& scene, const HouseRoots& roots, HouseKit& kit) {
    vc::GameObject& l3 = *roots.level3;
    HousePerson boy = build_person(
        scene, l3, "Boy", {-4.6f, 0.0f, -0.3f}, 90.0f, {{0.2f, 0.4f, 0.9f, 1.0f}, 1.3f},
        {{-4.6f, 0.0f, -0.3f}, {-2.5f, 0.0f, -0.6f}, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 1.5f}, {-1.5f, 0.0f, 2.5f}},
        false, false);
    boy.path->speed = 1.8f;
    boy.root->add_component<StartState>().state = "Sit";
    body_volume(*boy.root, "Boy", {0.5f, 1.2f, 0.5f});
    auto& catcher = boy.root->add_component<::spider::Boy>();
    catcher.boy.reset(boy.root);
    catcher.boyS.reset(boy.path);
    catcher.boyA.reset(boy.anim);
    catcher.lose.reset(kit.lost);
    catcher.player.reset(kit.spider);
    catcher.particle.reset(&effect(scene, *boy.root, "BoyHit", {0.0f, 0.3f, 0.6f}, kRed));

    solid(scene, l3, "BoyShelf", {-4.75f, 1.78f, -0.3f}, {0.5f, 0.05f, 0.6f}, vc::Color{0.42f, 0.26f, 0.14f, 1.0f},
          foundation::layers::kProps);
    vc::GameObject& egg = scene.create_object("TrapEgg", &l3);
    egg.set_layer(foundation::layers::kProps);
    // The egg hangs right above the boy, at the same x and z, so a straight fall lands on him. At
    // 1.9 its 0.09 sphere ends at 1.81, just clear of the shelf's top at 1.805.
    egg.transform().set_position({-4.6f, 1.9f, -0.3f});
    auto& body = egg.add_component<vc::Rigidbody>();
    // Kinematic and without gravity, or the egg would drop at once: its collider is a trigger, so
    // the shelf could not hold it up. FakeEgg gets the body to let it go.
    body.set_is_kinematic(true);
    body.set_use_gravity(false);
    auto& shell = egg.add_component<vc::SphereCollider>();
    shell.set_radius(0.09f);
    shell.set_is_trigger(true);
    shape(scene, egg, "TrapEggShell", vc::MeshKind::Sphere, Vec3(0.0f), {0.1f, 0.13f, 0.1f},
          vc::Color{0.95f, 0.9f, 0.75f, 1.0f});
    auto& trap = egg.add_component<::spider::FakeEgg>();
    trap.body.reset(&body);
    trap.ui.reset(&kit.play_ui->game_object());
    trap.mCam.reset(kit.player_cam);
    trap.boycam.reset(&shot(scene, l3, "BoyView", {-2.6f, 1.3f, -2.2f}, {-4.6f, 0.9f, -0.3f}));
    trap.hitcam.reset(&shot(scene, l3, "BoyHitView", {-3.5f, 1.1f, -0.4f}, {-4.6f, 1.0f, -0.3f}));
    // The splash on the boy's head; the broken egg is gone with it a second later (its only volume
    // is a trigger, so it would fall on through the floor).
    vc::GameObject& splash =
        effect(scene, *boy.root, "EggSplash", {0.0f, 1.25f, 0.0f}, vc::Color{1.0f, 0.9f, 0.3f, 1.0f}, 0.35f);
    // CutSceneEnd keeps its default of 1 second, counted from when the splash object comes on; it
    // then switches off the egg listed here and the splash itself.
    auto& clear = splash.add_component<CutSceneEnd>();
    clear.off.emplace_back(&egg);
    trap.particle.reset(&splash);
    trap.anim.reset(boy.anim);
    trap.boyS.reset(boy.path);
}

// Level 4: the briefing at the way in, and mum who comes through the hall after the level's
// start (her timer runs once the level switches her component on).
void level4(vc::Scene& scene, const HouseRoots& roots, HouseKit& kit) {
    vc::GameObject& l4 = *roots.level4;
    ::spider::Spooder& sp = *kit.spooder;
    // The briefing on the way into the bedroom.
    trigger_box(scene, l4, "Mission4", "Mission4", {-0.8f, 0.3f, -0.5f}, {0.3f, 0.6f, 1.0f});
    sp.startP.reset(&guide_post(scene, l4, "BedroomWayIn", {-0.8f, 0.4f, -0.5f}, kGold, true));
    sp.arrow3.reset(&guide_post(scene, l4, "BedroomArrow", {0.3f, 0.4f, -0.5f}, kGold, true));
    sp.arrow4.reset(&guide_post(scene, l4, "WardrobePoint", {-0.6f, 2.45f, -3.6f}, kGreen, false));
    // The briefing's four views: mum in the hall, the way through, the wardrobe, its top.
    const struct {
        const char* name;
        Vec3 eye, target;
    } views[] = {
        {"Briefing1", {0.8f, 1.6f, 0.6f}, {2.8f, 0.8f, -3.0f}},
        {"Briefing2", {1.0f, 1.0f, 0.8f}, {-0.5f, 0.2f, -1.5f}},
        {"Briefing3", {0.6f, 1.2f, -1.0f}, {-0.6f, 1.0f, -3.6f}},
        {"Briefing4", {0.4f, 2.4f, -2.0f}, {-0.6f, 2.05f, -3.6f}},
    };
    // The order matches the views table: entry i is stored in the i-th of first, second, third and
    // fourth. A view added to one list needs its partner in the other and a new loop count.
    vc::Weak<vc::GameObject>* refs[] = {&sp.first, &sp.second, &sp.third, &sp.fourth};
    for (int i = 0; i < 4; ++i) refs[i]->reset(&shot(scene, l4, views[i].name, views[i].eye, views[i].target));
    // She comes in at the front door and keeps to the hall's south side by the door.
    HousePerson mum = build_person(scene, l4, "Level4Mum", {2.5f, 0.0f, -3.7f}, 0.0f,
                                   {{0.75f, 0.2f, 0.25f, 1.0f}, 1.65f}, {{2.5f, 0.0f, -3.7f}, {1.2f, 0.0f, -3.3f}});
    auto& m = mum.root->add_component<::spider::l4Mom>();
    m.set_enabled(false);  // the level's start switches her on
    m.auntie.reset(mum.root);
    m.l4momS.reset(mum.path);
    m.mum.reset(mum.anim);
    m.losepanel.reset(kit.lost);
    m.player.reset(kit.spider);
    m.particle.reset(&effect(scene, *mum.root, "Mum4Hit", {0.0f, 0.3f, 0.6f}, kRed));
    // The level's start switches her on.
    for (auto* start : scene.find_components<::spider::Level4Manage>(true)) {
        // A Level4Manage that already has its l4Mom keeps it; the rest get this one, so there may
        // be several starts or none.
        if (!start->l4Mom) start->l4Mom.reset(&m);
    }
}

// A free-play walker with a navigation agent for the chase.
HousePerson walker(vc::Scene& scene, vc::GameObject& parent, const char* name, vc::Color outfit, float height,
                   const std::vector<Vec3>& loop) {
    // loop must hold at least one point, since front() gives the starting place; the path then
    // closes from its last point back to that first one.
    HousePerson p = build_person(scene, parent, name, loop.front(), 0.0f, {outfit, height}, loop);
    p.path->loop = vc::PathLoop::Loop;
    auto& agent = p.root->add_component<vc::NavMeshAgent>();
    // The agent's speed and radius are the same for every walker, while its height follows the
    // person: 1.4 for the girl, 1.3 for the boy.
    agent.speed = 0.5f;
    agent.radius = 0.25f;
    agent.height = height;
    return p;
}

void free_play(vc::Scene& scene, const HouseRoots& roots, HouseKit& kit) {
    vc::GameObject& fm_root = *roots.freemode;
    HousePerson girl = walker(scene, fm_root, "FreeGirl", {0.9f, 0.45f, 0.7f, 1.0f}, 1.4f,
                              {{-4.2f, 0.0f, 1.2f}, {-4.2f, 0.0f, 3.0f}, {-3.6f, 0.0f, 2.4f}});
    HousePerson boy = walker(scene, fm_root, "FreeBoy", {0.2f, 0.4f, 0.9f, 1.0f}, 1.3f,
                             {{-1.5f, 0.0f, -1.2f}, {-4.4f, 0.0f, -1.2f}, {-4.4f, 0.0f, -0.4f}, {-1.5f, 0.0f, -0.4f}});
    // She is built directly and not through walker(), so she gets no navigation agent, and her
    // WKILL is wired by hand below instead of through chaser().
    HousePerson woman =
        build_person(scene, fm_root, "FreeWoman", {2.0f, 0.0f, -1.5f}, 0.0f, {{0.55f, 0.3f, 0.6f, 1.0f}, 1.65f},
                     {{2.0f, 0.0f, -1.5f}, {4.2f, 0.0f, -1.5f}, {4.2f, 0.0f, -3.4f}, {2.0f, 0.0f, -3.4f}});
    woman.path->loop = vc::PathLoop::Loop;
    // Takes the common base FreeChaser, so the girl's and the boy's different components are wired
    // by the same code. The agent is looked up on the person, so it must be one made by walker();
    // a person without an agent would leave c.agent empty.
    auto chaser = [&](::spider::FreeChaser& c, HousePerson& p) {
        p.root->add_component<vc::CapsuleCollider>().set_is_trigger(true);
        c.player.reset(kit.spider);
        c.walker.reset(p.root);
        c.sp.reset(p.path);
        c.agent.reset(p.root->get_component<vc::NavMeshAgent>());
        c.ani.reset(p.anim);
        c.completelost.reset(kit.lost);
        c.particle.reset(&effect(scene, *p.root, std::string(p.root->name()) + "Hit", {0.0f, 0.3f, 0.6f}, kRed));
    };
    chaser(girl.root->add_component<::spider::FFreeWalk>(), girl);
    chaser(boy.root->add_component<::spider::FreeFollow>(), boy);
    auto& hitter = woman.root->add_component<::spider::WKILL>();
    hitter.hitter.reset(woman.root);
    hitter.path.reset(woman.path);
    hitter.animator.reset(woman.anim);
    hitter.completelost.reset(kit.lost);
    hitter.player.reset(kit.spider);
    hitter.particle.reset(&effect(scene, *woman.root, "FreeWomanHit", {0.0f, 0.3f, 0.6f}, kRed));

    vc::GameObject& start = scene.create_object("FreeModeStart", &fm_root);
    auto& fm = start.add_component<::spider::FreeMode>();
    fm.map.reset(&sign(*kit.canvas, "FreeMap", "Free play", -130.0f, kGold));
    fm.freemodde.reset(&panel(*kit.canvas, "FreeModeBanner", "Free play: keep out of their reach!", 150.0f));
    fm.girl.reset(girl.path);
    fm.woman.reset(woman.path);
    fm.boy.reset(boy.path);
    fm.larki.reset(girl.anim);
    fm.larka.reset(boy.anim);
    fm.aunti.reset(woman.anim);
}

}  // namespace

// shared_parts() comes first because the later builders need its kit, and player_story() before
// level2(), which looks up the SpiderAudio it adds. The navigation build is last, so it runs when
// the solids placed here, such as the boy's shelf, already exist. The level roots, the dog and
// doggy are dereferenced without a test, so the caller has to fill them in; carrier may be null.
void build_house_cast(vc::Scene& scene, const HouseRoots& roots) {
    HouseKit kit = shared_parts(scene, roots);
    player_story(roots, kit);
    dog_look(scene, roots);
    level1(scene, roots, kit);
    level2(scene, roots, kit);
    level3(scene, roots, kit);
    level4(scene, roots, kit);
    free_play(scene, roots, kit);
    build_house_events(roots, kit);
    // The walkers chase over the floor and the furniture tops.
    scene.system<vc::NavigationWorld>().build();
}

}  // namespace content::spider
