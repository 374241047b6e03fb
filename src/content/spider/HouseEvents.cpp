/*
 * Builds the story events and props of levels 3, 4 and 5 and of free play, plus the house lamps.
 * One entry function calls a builder for each piece; the builders create objects, add a behaviour
 * component and fill in its references to trigger boxes, views, panels and signs. Nothing plays
 * out here: the components act later, so the starting state matters, above all which objects begin
 * inactive and which components begin disabled. Pieces that must react together are handed the
 * same object, such as the fan's blow collider or the father's watch box. The shared kit supplies
 * the canvas, player camera and loss panel.
 */
#include "content/spider/HouseEvents.h"

#include <string>

#include "content/spider/CutSceneEnd.h"
#include "content/spider/GateSwing.h"
#include "content/spider/HouseCast.h"
#include "content/spider/HouseKit.h"
#include "content/spider/HousePeople.h"
#include "content/spider/LampGlow.h"
#include "content/spider/StartState.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/SplineMover.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "spider/FanCollider.h"
#include "spider/FanOFF.h"
#include "spider/Gate.h"
#include "spider/GuyoneTherapy.h"
#include "spider/Lightflicker.h"
#include "spider/PassengerCar.h"
#include "spider/Spinner.h"
#include "spider/SwitchOFF.h"
#include "spider/UncleWatching.h"
#include "spider/l3Egg.h"
#include "spider/lightTimer.h"
#include "spider/poses.h"
#include "spider/sadrobot.h"

namespace content::spider {

namespace {

using vc::Vec3;
namespace anchor = vc::ui_anchor;

// Gold is used for guidance and story lines, red for alarms, the chase warning and small glowing
// parts such as the robot's eyes.
const vc::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
const vc::Color kRed{1.0f, 0.25f, 0.2f, 1.0f};

// Level 3: the uncle reads at the kitchen table and sees a spider on it.
void uncle(vc::Scene& scene, vc::GameObject& l3, HouseKit& kit) {
    HousePerson u = build_person(scene, l3, "Uncle", {1.3f, 0.0f, 3.75f}, 180.0f, {{0.45f, 0.33f, 0.2f, 1.0f}, 1.75f});
    u.root->add_component<StartState>().state = "Sit";
    // The box floats over the table top: centre 0.95 and height 0.4 give y 0.75 to 1.15. A spider
    // passing under the table stays below it, so lowering or thickening the box would change where
    // the player is caught.
    vc::GameObject& watch = trigger_box(scene, l3, "UncleWatch", "Untagged", {1.3f, 0.95f, 3.0f}, {1.0f, 0.4f, 0.7f});
    auto& w = watch.add_component<::spider::UncleWatching>();
    w.uncleBox.reset(watch.get_component<vc::BoxCollider>());
    w.particles.reset(&effect(scene, *u.root, "UncleAlarm", {0.0f, 1.95f, 0.0f}, kRed, 0.2f));
    w.playercam.reset(kit.player_cam);
    w.unclecam.reset(&shot(scene, l3, "UncleView", {0.3f, 1.4f, 1.6f}, {1.3f, 1.0f, 3.3f}));
    w.unclewa.reset(&panel(*kit.canvas, "UncleSaw", "The uncle saw you on his table!", 150.0f));
    // The same loss panel is handed to the father's watch and to the fan, so a change to it shows
    // in all three.
    w.lost.reset(kit.lost);
}

// Level 4: the father sits on the bed and watches the wardrobe until the egg is in the box under
// the window (its delivery switches his watch off).
void father_watching(vc::Scene& scene, vc::GameObject& l4, HouseKit& kit) {
    HousePerson dad = build_person(scene, l4, "BedDad", {-2.4f, 0.5f, -2.6f}, 90.0f, {{0.25f, 0.5f, 0.3f, 1.0f}, 1.8f});
    dad.root->add_component<StartState>().state = "Sit";
    // Reaches from the floor to 2.0 and covers x -1.4 to 0.2 and z -3.3 to -2.3, which is the
    // ground before the wardrobe. The robot's trap box lies wholly inside this volume, so if the
    // wardrobe moves, both have to move with it.
    vc::GameObject& watch = trigger_box(scene, l4, "DadWatch", "Untagged", {-0.6f, 1.0f, -2.8f}, {1.6f, 2.0f, 1.0f});
    auto& w = watch.add_component<::spider::UncleWatching>();
    w.uncleBox.reset(watch.get_component<vc::BoxCollider>());
    w.particles.reset(&effect(scene, *dad.root, "DadAlarm", {0.0f, 1.95f, 0.0f}, kRed, 0.2f));
    w.playercam.reset(kit.player_cam);
    w.unclecam.reset(&shot(scene, l4, "DadWatchView", {0.6f, 1.5f, -0.8f}, {-1.6f, 0.9f, -2.8f}));
    w.unclewa.reset(&panel(*kit.canvas, "DadSaw", "Dad saw you by the wardrobe!", 150.0f));
    w.lost.reset(kit.lost);
    // The search covers the whole scene and sees only the eggs that exist at this moment, so they
    // have to be built before this function runs; an egg added later would get no link to the
    // father.
    for (auto* drop : scene.find_components<::spider::l3Egg>(true)) {
        // An egg that already has a dad collider keeps it. The others get the very box that the
        // watch component uses, so that switching it off on delivery really ends his watch.
        if (!drop->dad) drop->dad.reset(w.uncleBox.get());
    }
}

// Level 3's start: a car brings the boy home to the front door, through the garden gate.
void arriving_car(vc::Scene& scene, vc::GameObject& l3, HouseKit& kit) {
    const int ground = foundation::layers::kGround;
    // Centre -0.1 and thickness 0.2 put the top at y 0, level with the car's origin and the boy's
    // path.
    solid(scene, l3, "Street", {3.0f, -0.1f, -7.0f}, {14.0f, 0.2f, 5.4f}, vc::Color{0.3f, 0.32f, 0.3f, 1.0f}, ground);
    // The pavement overlaps the street, so it is raised by a hair: it fills y 0 to 0.01, and its
    // top does not share a plane with the road and flicker.
    shape(scene, l3, "Pavement", vc::MeshKind::Box, {3.0f, 0.005f, -4.8f}, {14.0f, 0.01f, 1.0f},
          vc::Color{0.6f, 0.6f, 0.58f, 1.0f});

    vc::GameObject& car =
        trigger_box(scene, l3, "PassengerCar", "Untagged", {12.5f, 0.0f, -6.6f}, {1.8f, 1.0f, 3.6f}, true);
    // The car's origin is at road height. With the box 1.0 high, a centre of 0.5 makes it span y 0
    // to 1; left at the origin, half of it would be under the street.
    car.get_component<vc::BoxCollider>()->set_center({0.0f, 0.5f, 0.0f});
    // Turns the car's forward axis from +z to -x, so that the forward root motion below carries it
    // from x 12.5 towards the stop box at x 3.5.
    car.transform().set_euler_angles({0.0f, -90.0f, 0.0f});
    const vc::Color paint{0.75f, 0.15f, 0.12f, 1.0f}, glass{0.3f, 0.45f, 0.6f, 1.0f}, tyre{0.08f, 0.08f, 0.08f, 1.0f};
    shape(scene, car, "CarBody", vc::MeshKind::Box, {0.0f, 0.5f, 0.0f}, {1.7f, 0.5f, 3.6f}, paint);
    shape(scene, car, "CarCabin", vc::MeshKind::Box, {0.0f, 0.95f, -0.2f}, {1.5f, 0.45f, 1.9f}, glass);
    auto& pc = car.add_component<::spider::PassengerCar>();
    // The loops below fill these in order, by side and then by end: w1 is x -0.85, z -1.2, w2 is x
    // -0.85, z 1.2, and w3 and w4 are the same two ends at x 0.85. The array must have as many
    // entries as the loops make wheels.
    vc::Weak<::spider::Spinner>* wheels[] = {&pc.w1, &pc.w2, &pc.w3, &pc.w4};
    int i = 0;
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.2f, 1.2f}) {
            vc::GameObject& axle = scene.create_object("Wheel", &car);
            axle.transform().set_local_position({x, 0.32f, z});
            // Lays the cylinder's long axis across the car, so the tyre stands upright and can
            // roll.
            axle.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
            shape(scene, axle, "Tyre", vc::MeshKind::Cylinder, Vec3(0.0f), {0.62f, 0.2f, 0.62f}, tyre);
            auto& spin = axle.add_component<::spider::Spinner>();
            // Matched to the driving speed: read as degrees per second, this is 1.5 turns, and a
            // tyre 0.62 across covers about 1.95 per turn, so about 2.9 per second against the 3.0
            // of the root motion. Change the two together or the wheels seem to slip.
            spin.speed = -540.0f;
            wheels[i++]->reset(&spin);
        }
    }
    vc::AnimatorControllerBuilder b("car");
    // The drive state has no pose of its own to show; it exists to move the whole car forward
    // through root motion.
    b.layer("Base").state("Drive").root_motion({0.0f, 0.0f, 3.0f});
    auto& drive = car.add_component<vc::Animator>();
    drive.set_controller(b.build());
    pc.car.reset(&drive);
    vc::GameObject& exhaust = effect(scene, car, "Exhaust", {0.0f, 0.0f, 0.0f}, vc::Color{0.7f, 0.7f, 0.7f, 0.6f});
    exhaust.transform().set_local_position({0.4f, 0.3f, -1.95f});
    exhaust.set_active(true);
    pc.particles.reset(&exhaust);
    // Lies on the car's own line, z -6.6. The box is not handed to the car component; what sets it
    // apart from the other triggers here is its tag, so keep the tag if the box is moved or
    // rebuilt.
    trigger_box(scene, l3, "CarStop", "Change1", {3.5f, 0.5f, -6.6f}, Vec3(1.0f));
    pc.Instruction.reset(&sign(*kit.canvas, "CarInstruction", "The boy is home: keep out of his way!", -170.0f, kGold));
    vc::GameObject& follow = shot(scene, l3, "CarView", {4.0f, 1.6f, -9.4f}, {8.5f, 0.6f, -6.6f}, true);
    // This view is switched on at once because the car is already driving when the level starts.
    // The stop view below is only handed over, for the moment the car halts.
    follow.set_active(true);
    pc.cam1S.reset(&follow);
    vc::GameObject& stop_view = shot(scene, l3, "CarStopView", {2.8f, 1.3f, -9.2f}, {5.0f, 0.8f, -5.6f}, true);
    pc.camera2.reset(&stop_view);

    HousePerson boy =
        build_person(scene, l3, "ArrivingBoy", {5.0f, 0.0f, -5.4f}, -90.0f, {{0.2f, 0.4f, 0.9f, 1.0f}, 1.3f},
                     {{5.0f, 0.0f, -5.4f}, {2.5f, 0.0f, -4.5f}}, false, false);
    body_volume(*boy.root, "Boy", {0.4f, 1.2f, 0.4f});
    vc::GameObject* boy_root = boy.root;
    // The path is about 2.66 long (2.5 in x, 0.9 in z), so at this speed the walk takes about 3.3
    // seconds. The 3.5 second delay of the cut scene below is chosen to outlast it; a slower boy
    // or a longer path needs a longer delay.
    boy.path->speed = 0.8f;
    // Captures the object pointer by value, because the HousePerson is a local that is gone by the
    // time the path ends.
    boy.path->on_reached_end = [boy_root] { boy_root->set_active(false); };  // indoors
    // Switched off only after he is fully set up. He must not be seen, or start walking, before
    // the car has brought him.
    boy.root->set_active(false);
    pc.BS.reset(boy.root);
    pc.bAnim.reset(boy.anim);
    pc.sM.reset(boy.path);
    vc::GameObject& walk_in = scene.create_object("BoyWalksIn", &l3);
    // Inactive until the boy sets off, so that the delay is counted from his first steps and not
    // from the start of the level.
    walk_in.set_active(false);
    auto& end = walk_in.add_component<CutSceneEnd>();
    end.after = 3.5f;  // the view stays until he is indoors
    end.off.emplace_back(&stop_view);
    pc.bBlack.reset(&walk_in);

    // The garden gate on the boy's way in.
    vc::GameObject& hinge = scene.create_object("GardenGate", &l3);
    hinge.transform().set_position({3.4f, 0.0f, -5.0f});
    // The boards are 1.0 wide and shifted by 0.5, so their edge sits on the parent's origin and
    // turning the parent swings them like a real hinge. Closed, they span x 3.4 to 4.4; the boy's
    // path crosses z -5.0 at about x 3.9, right through them.
    shape(scene, hinge, "GateBoards", vc::MeshKind::Box, {0.5f, 0.45f, 0.0f}, {1.0f, 0.9f, 0.05f},
          vc::Color{0.85f, 0.85f, 0.8f, 1.0f});
    auto& gate_anim = hinge.add_component<vc::Animator>();
    // No controller is given to this animator. Its enabled flag, off at the start, is the signal
    // shared by the gate trigger and the swing component, so both must hold this same animator.
    gate_anim.set_enabled(false);
    auto& swing = hinge.add_component<GateSwing>();
    swing.gate.reset(&gate_anim);
    // Centred where the boy's path meets the gate, at about x 3.9, so it has to follow any change
    // to the path or the hinge.
    vc::GameObject& gate_volume = trigger_box(scene, l3, "GateVolume", "Untagged", {3.9f, 0.6f, -5.0f}, Vec3(0.8f));
    gate_volume.add_component<::spider::Gate>().gate.reset(&gate_anim);
}

// Level 4: a toy robot chases the spider over the floor and trips at the wardrobe.
void robot(vc::Scene& scene, vc::GameObject& l4, HouseKit& kit) {
    // Holds the robot, its pieces and the screen with the chase sign, so the whole chase can be
    // switched as one object.
    vc::GameObject& chase = scene.create_object("RobotChase", &l4);
    HousePerson r = build_person(scene, chase, "Robot", {3.5f, 0.0f, -1.5f}, 0.0f, {{0.6f, 0.62f, 0.68f, 1.0f}, 0.9f});
    body_volume(*r.root, "Robot", {0.4f, 0.8f, 0.4f});
    vc::GameObject& head = shape(scene, *r.root, "RobotHead", vc::MeshKind::Box, {0.0f, 1.0f, 0.0f}, Vec3(0.22f),
                                 vc::Color{0.7f, 0.72f, 0.78f, 1.0f});
    shape(scene, head, "RobotEyes", vc::MeshKind::Box, {0.0f, 0.1f, 0.5f}, {0.7f, 0.2f, 0.05f}, kRed, true);
    auto& agent = r.root->add_component<vc::NavMeshAgent>();
    agent.speed = 0.45f;
    agent.radius = 0.2f;
    agent.height = 1.0f;
    agent.stopping_distance = 0.3f;
    auto& bot = r.root->add_component<::spider::sadrobot>();
    bot.player.reset(kit.spider);
    bot.ani.reset(r.anim);
    sign(level_screen(*kit.canvas, chase), "RobotChasing", "The robot is after you: lead it to the wardrobe!", -170.0f,
         kRed, true);
    bot.cam.reset(kit.player_cam);
    // The fall seen from the hub, until the next step hands the view back.
    vc::GameObject& fall_view = shot(scene, l4, "RobotFallView", {0.8f, 0.9f, -1.8f}, {-0.6f, 0.2f, -2.8f});
    auto& back = fall_view.add_component<CutSceneEnd>();
    back.after = 4.0f;
    back.on.emplace_back(kit.player_cam);
    bot.came2.reset(&fall_view);
    bot.cube.reset(&head);
    vc::GameObject& broken = shape(scene, chase, "RobotPieces", vc::MeshKind::Plane, {-0.6f, 0.01f, -2.8f},
                                   {0.6f, 1.0f, 0.6f}, vc::Color{0.6f, 0.62f, 0.68f, 1.0f});
    broken.set_active(false);
    bot.plane.reset(&broken);
    bot.level3end.reset(&chase);
    // Put on the canvas itself and not on the chase's screen, so it can still be read once the
    // chase is over.
    vc::GameObject& tripped = sign(*kit.canvas, "RobotTripped", "The robot tripped over!", -170.0f, kGold);
    auto& fade = tripped.add_component<CutSceneEnd>();
    fade.after = 3.0f;
    bot.lvl4.reset(&tripped);
    // Recognised by its tag, as no reference to it is kept. It shares its spot with the pieces and
    // with the point the fall view looks at, about x -0.6, z -2.8; move all three together.
    trigger_box(scene, l4, "RobotTrap", "End", {-0.6f, 0.3f, -2.75f}, {0.8f, 0.6f, 0.4f});
}

// Level 5, the living room: the girl watches television from the sofa, and the screen's light
// shows anything between her and the set. The power strip on the floor turns it off.
void television(vc::Scene& scene, vc::GameObject& l5, HouseKit& kit) {
    // She sits at height 0.5 on the sofa, while her path starts on the floor just in front of it
    // and leads past the stand to the hall.
    HousePerson girl = build_person(
        scene, l5, "TvGirl", {-2.5f, 0.5f, 3.3f}, 180.0f, {{0.9f, 0.45f, 0.7f, 1.0f}, 1.4f},
        {{-2.5f, 0.0f, 2.7f}, {-0.8f, 0.0f, 2.0f}, {-0.5f, 0.0f, 0.6f}, {0.6f, 0.0f, 0.0f}, {2.5f, 0.0f, -2.0f}}, false,
        false);
    girl.root->add_component<StartState>().state = "Sit";
    vc::GameObject* girl_root = girl.root;
    girl.path->on_reached_end = [girl_root] { girl_root->set_active(false); };  // gone to the hall

    vc::GameObject& tv = shape(scene, l5, "TvPicture", vc::MeshKind::Box, {-2.5f, 0.8f, 0.49f}, {0.92f, 0.52f, 0.01f},
                               vc::Color{0.55f, 0.75f, 1.0f, 1.0f}, true);
    // A child of the picture, as is the mark on the floor: when the picture object is switched
    // off, the danger volume and its visible patch go with it.
    trigger_box(scene, tv, "TvLight", "warning", {-2.5f, 0.6f, 1.6f}, {1.4f, 1.2f, 2.6f});
    shape(scene, tv, "TvLightMark", vc::MeshKind::Plane, {-2.5f, 0.004f, 1.6f}, {1.4f, 1.0f, 2.6f},
          vc::Color{0.5f, 0.7f, 1.0f, 0.25f}, true);

    // The set's power strip on the floor, on the way from the doorway to the stand.
    vc::GameObject& sw = trigger_box(scene, l5, "TvSwitch", "Untagged", {-1.0f, 0.1f, 0.6f}, {0.5f, 0.3f, 0.5f});
    // Placed relative to the trigger box, whose centre is at y 0.1, so -0.08 brings the strip down
    // to 0.02, resting on the floor.
    shape(scene, sw, "TvPowerStrip", vc::MeshKind::Box, {0.0f, -0.08f, 0.0f}, {0.36f, 0.05f, 0.12f},
          vc::Color{0.95f, 0.95f, 0.9f, 1.0f});
    shape(scene, sw, "TvPowerLamp", vc::MeshKind::Box, {0.14f, -0.05f, 0.0f}, {0.04f, 0.02f, 0.04f}, kRed, true);
    guide_post(scene, sw, "TvSwitchPoint", {-1.0f, 0.45f, 0.6f}, kGold, true);
    auto& s = sw.add_component<::spider::SwitchOFF>();
    s.ui.reset(kit.play_ui);
    s.tvcam.reset(&shot(scene, l5, "TvView", {-1.0f, 1.2f, 2.4f}, {-2.5f, 0.8f, 0.5f}));
    s.playercam.reset(kit.player_cam);
    s.guide.reset(&sign(level_screen(*kit.canvas, l5), "TvGuide", "Switch the television off at its power strip first",
                        -170.0f, kGold, true));
    s.tv.reset(&tv);
    s.girlcam.reset(&shot(scene, l5, "GirlView", {-0.6f, 1.4f, 1.2f}, {-2.5f, 0.9f, 3.0f}));
    s.ins.reset(&panel(*kit.canvas, "TvOffInstruction", "Now take the egg to the kitchen counter", 150.0f));
    // The animator and the path are handed over separately: the one gets her out of the sitting
    // pose, the other moves her along the floor.
    s.girl.reset(girl.anim);
    s.girlw.reset(girl.path);
}

// Level 5, the kitchen: a fan on the counter blows the spider away; its switch on the wall stops
// it after a few presses of the button that comes up there.
void fan(vc::Scene& scene, vc::GameObject& l5, HouseKit& kit) {
    const vc::Color white{0.9f, 0.9f, 0.92f, 1.0f}, grey{0.35f, 0.35f, 0.38f, 1.0f};
    vc::GameObject& stand = scene.create_object("Fan", &l5);
    stand.transform().set_position({4.6f, 0.9f, 3.3f});
    shape(scene, stand, "FanFoot", vc::MeshKind::Cylinder, {0.0f, 0.02f, 0.0f}, {0.3f, 0.04f, 0.3f}, grey);
    shape(scene, stand, "FanPole", vc::MeshKind::Cylinder, {0.0f, 0.2f, 0.0f}, {0.05f, 0.4f, 0.05f}, grey);
    vc::GameObject& head = scene.create_object("FanHead", &stand);
    head.transform().set_local_position({0.0f, 0.42f, 0.0f});
    head.transform().set_local_euler_angles({0.0f, -90.0f, 0.0f});  // blows west, into the kitchen
    shape(scene, head, "FanMotor", vc::MeshKind::Sphere, {0.0f, 0.0f, -0.06f}, Vec3(0.12f), grey);
    vc::GameObject& blades = scene.create_object("FanBlades", &head);
    blades.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});  // spin about the blowing line
    // The three arms are turned by 0, 120 and 240 degrees. Each blade is offset along its arm and
    // runs from 0.02 to 0.22 from the hub, so only the shared parent has to spin.
    for (int i = 0; i < 3; ++i) {
        vc::GameObject& arm = scene.create_object("FanBladeArm", &blades);
        arm.transform().set_local_euler_angles({0.0f, 120.0f * static_cast<float>(i), 0.0f});
        shape(scene, arm, "FanBlade", vc::MeshKind::Box, {0.0f, 0.0f, 0.12f}, {0.08f, 0.01f, 0.2f}, white);
    }
    auto& spin = blades.add_component<::spider::Spinner>();
    // Spans x 3.9 to 4.7 and y 0.9 to 1.5, from the counter top up, so it holds the fan itself and
    // the space in front of its blades.
    vc::GameObject& blow = trigger_box(scene, l5, "FanBlow", "Untagged", {4.3f, 1.2f, 3.3f}, {0.8f, 0.6f, 0.8f});
    auto& hazard = blow.add_component<::spider::FanCollider>();
    // One collider for both sides: the hazard uses it to catch the spider, and the wall switch
    // below gets it too, so that stopping the fan ends the danger. Giving them different boxes
    // would leave a stopped fan still blowing.
    auto* blow_volume = blow.get_component<vc::BoxCollider>();
    hazard.fans.reset(blow_volume);
    hazard.particles.reset(&effect(scene, l5, "FanGust", {4.0f, 1.2f, 3.3f}, vc::Color{0.8f, 0.9f, 1.0f, 0.5f}, 0.4f));
    hazard.playercam.reset(kit.player_cam);
    vc::GameObject& switch_view = shot(scene, l5, "FanSwitchView", {2.4f, 1.2f, 2.0f}, {3.6f, 0.5f, 3.9f});
    hazard.switchcam.reset(&switch_view);
    hazard.guide.reset(
        &panel(*kit.canvas, "FanGuide", "The fan blew you away: switch it off at the wall first", 150.0f));
    hazard.completeLost.reset(kit.lost);

    // Reaches about 0.27 out in front of the wall plate, so the spider need only come close to it
    // and not touch it.
    vc::GameObject& sw = trigger_box(scene, l5, "FanSwitch", "Untagged", {3.6f, 0.5f, 3.85f}, Vec3(0.35f));
    shape(scene, sw, "FanSwitchPlate", vc::MeshKind::Box, {0.0f, 0.0f, 0.1f}, {0.12f, 0.16f, 0.02f},
          vc::Color{0.95f, 0.95f, 0.9f, 1.0f});
    auto& off = sw.add_component<::spider::FanOFF>();
    off.amount = 0.0f;
    // Each press adds a quarter of the meter: 0.25, 0.5, 0.75, then 1.0 on the fourth. Quarters
    // add up exactly in floating point, so the sum reaches 1.0 without a rounding gap; a step such
    // as 0.1 would not be sure to.
    off.add = 0.25f;
    vc::Button& press =
        vc::UiBuilder::button(*kit.canvas, "FanOffButton", anchor::kBottom, {320.0f, 70.0f}, {0.0f, 120.0f},
                              "Press to stop the fan", vc::Color{0.7f, 0.3f, 0.2f, 1.0f});
    // The method is given by its name as text, which the compiler does not check, so renaming it
    // in the component means changing this string as well.
    press.on_click.add(off, "offFan");
    // Hidden until the spider is at the wall switch. The meter is made as a child of the button,
    // so it appears and disappears with it.
    press.game_object().set_active(false);
    off.buttonF.reset(&press.game_object());
    vc::Image& meter = vc::UiBuilder::bar(press.game_object(), "FanMeter", anchor::kTop, {320.0f, 14.0f}, {0.0f, 14.0f},
                                          vc::Color{0.3f, 0.9f, 0.4f, 1.0f}, vc::Color{0.1f, 0.1f, 0.1f, 0.8f});
    meter.set_fill_amount(0.0f);
    off.fan.reset(&meter);
    // The spinner on the blades' shared parent, so one component stops all three blades.
    off.rotate.reset(&spin);
    off.box.reset(blow_volume);
    off.Ffan.reset(&shot(scene, l5, "FanOffView", {3.2f, 1.4f, 2.4f}, {4.6f, 1.3f, 3.3f}));
    off.playercam.reset(kit.player_cam);
    off.msg.reset(&panel(*kit.canvas, "FanOffMessage", "The fan is off", 150.0f));
}

// Free play: a sad uncle sits by the kitchen counter; when the spider comes to him the little
// robot comes out and the two talk, then a new guide point on the kitchen table shows.
void therapy(vc::Scene& scene, vc::GameObject& free, HouseKit& kit) {
    HousePerson guy =
        build_person(scene, free, "SadUncle", {4.3f, 0.0f, 0.6f}, -90.0f, {{0.45f, 0.33f, 0.2f, 1.0f}, 1.75f});
    HousePerson bot =
        build_person(scene, free, "TalkingRobot", {3.9f, 0.0f, 1.1f}, -150.0f, {{0.6f, 0.62f, 0.68f, 1.0f}, 0.9f});
    // Built in his place beside the uncle but kept out of sight until the talk begins.
    bot.root->set_active(false);
    // This screen belongs to free play as a whole, because the table instruction on it has to stay
    // readable after the talk object, with its own two lines, is gone.
    vc::GameObject& screen = level_screen(*kit.canvas, free);
    // At floor height, 0.8 in front of the uncle on the side he faces. The old guide post stands
    // over the same spot and has to move with it.
    vc::GameObject& talk = trigger_box(scene, free, "UncleTalk", "Untagged", {3.5f, 0.2f, 0.6f}, Vec3(0.6f));
    auto& t = talk.add_component<::spider::GuyoneTherapy>();
    t.controls.reset(kit.controls);
    t.robot.reset(bot.root);
    // The player's camera stays on in this scene: its views draw over it.
    t.camguy.reset(&shot(scene, free, "UncleTalkView", {2.4f, 1.3f, 1.8f}, {4.1f, 0.9f, 0.8f}, true));
    t.guy1anim.reset(guy.anim);
    // The two lines go with the scene's own object at its end.
    vc::GameObject& lines = level_screen(*kit.canvas, talk);
    t._D1.reset(&sign(lines, "UncleLine1", "Uncle: Nobody in this house likes spiders...", -560.0f, kGold));
    t._D2.reset(&sign(lines, "UncleLine2", "Robot: I do. Go and see the kitchen table!", -610.0f, kGold));
    auto& voice = talk.add_component<vc::AudioSource>();
    voice.clip = vc::ClipSynth::builtin("beep");
    // Starts disabled so that the beep is not heard before the talk; enabling the source is the
    // cue.
    voice.set_enabled(false);
    t.source.reset(&voice);
    t.NextCam.reset(&shot(scene, free, "TableView", {2.6f, 1.6f, 1.4f}, {1.3f, 0.75f, 3.0f}, true));
    t.NextPointe.reset(&guide_post(scene, free, "TablePoint", {1.3f, 1.0f, 3.0f}, kGold, false));
    t.NextInstruction.reset(&sign(screen, "TableInstruction", "Climb onto the kitchen table", -170.0f, kGold));
    // The glow, the new guide post and the aim of the table view all share x 1.3, z 3.0, so a
    // moved table means changing all three.
    t.NextPoint.reset(&effect(scene, free, "TableGlow", {1.3f, 0.8f, 3.0f}, kGold, 0.2f));
    t.oldpoint.reset(&guide_post(scene, free, "UncleTalkPoint", {3.5f, 0.5f, 0.6f}, kGold, true));
    t.wait = 2.0f;
}

// The lamps: the hall lamp flickers, the bedroom lamp comes on two seconds into the scene.
void lamps(vc::Scene& scene, vc::GameObject& house) {
    // The return type is spelled out as a reference because a lambda would otherwise deduce a
    // plain object and try to copy it. The lamp belongs to the scene, so the reference outlives
    // the call.
    auto lamp = [&](const char* name, const Vec3& at) -> vc::GameObject& {
        vc::GameObject& l = scene.create_object(name, &house);
        l.transform().set_position(at);
        shape(scene, l, std::string(name) + "Cord", vc::MeshKind::Cylinder, {0.0f, 0.15f, 0.0f}, {0.02f, 0.3f, 0.02f},
              vc::Color{0.1f, 0.1f, 0.1f, 1.0f});
        return l;
    };
    vc::GameObject& hall = lamp("HallLamp", {2.5f, 2.3f, -2.0f});
    auto& bulb = scene.create_object("HallBulb", &hall)
                     .add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{1.0f, 0.85f, 0.55f, 1.0f});
    bulb.transform().set_local_scale(Vec3(0.14f));
    // Unlit, so the bulb shows its own colour and does not depend on the light falling on it.
    bulb.material.unlit = true;
    auto& light = hall.add_component<vc::Light>();
    light.set_enabled(false);  // the house's own light keeps lighting the rooms; this one shows in its bulb
    hall.add_component<::spider::Lightflicker>();
    // The flicker sits on the same object as the light, and this component carries the light's
    // state over to the bulb, which is what the player sees.
    auto& glow = hall.add_component<LampGlow>();
    glow.light.reset(&light);
    glow.bulb.reset(&bulb);

    vc::GameObject& bed = lamp("BedroomLamp", {-2.5f, 2.3f, -2.0f});
    vc::GameObject& on = shape(scene, bed, "BedroomBulb", vc::MeshKind::Sphere, Vec3(0.0f), Vec3(0.14f),
                               vc::Color{1.0f, 0.9f, 0.6f, 1.0f}, true);
    on.set_active(false);
    // Slightly smaller than the lit bulb at the same point, 0.13 against 0.14, so the lit one
    // hides it completely when it comes on and this one never has to be switched off.
    shape(scene, bed, "BedroomBulbOff", vc::MeshKind::Sphere, Vec3(0.0f), Vec3(0.13f),
          vc::Color{0.4f, 0.38f, 0.35f, 1.0f});
    bed.add_component<::spider::lightTimer>()._light.reset(&on);
}

// Relatives standing about in the hall in one of their idle poses (level 5).
void idlers(vc::Scene& scene, vc::GameObject& l5) {
    const struct {
        const char* name;
        Vec3 at;
        float yaw;
        vc::Color outfit;
        int pose;
    } people[] = {
        {"Grandpa", {3.9f, 0.0f, -2.9f}, -120.0f, {0.4f, 0.4f, 0.45f, 1.0f}, 0},
        {"Aunt", {1.4f, 0.0f, -3.3f}, 30.0f, {0.3f, 0.6f, 0.5f, 1.0f}, 12},
    };
    for (const auto& p : people) {
        HousePerson h = build_person(scene, l5, p.name, p.at, p.yaw, {p.outfit, 1.7f});
        // The pose is a bare number from the table above, set on the component right after it is
        // added.
        h.root->add_component<::spider::poses>().pose = p.pose;
    }
}

}  // namespace

// Needs kit.scene and the roots of levels 3, 4 and 5 and of free play to be set, since they are
// dereferenced without a check; levels 1 and 2 are not used. Call it after the eggs have been
// placed, because the father's watch links itself to those it finds. Calling it twice would build
// everything a second time.
void build_house_events(const HouseRoots& roots, HouseKit& kit) {
    vc::Scene& scene = *kit.scene;
    uncle(scene, *roots.level3, kit);
    arriving_car(scene, *roots.level3, kit);
    robot(scene, *roots.level4, kit);
    father_watching(scene, *roots.level4, kit);
    television(scene, *roots.level5, kit);
    fan(scene, *roots.level5, kit);
    idlers(scene, *roots.level5);
    therapy(scene, *roots.freemode, kit);
    // The lamps get a root of their own instead of a level's, so they hang in the house whichever
    // level is switched on.
    lamps(scene, scene.create_object("Lamps"));
}

}  // namespace content::spider
