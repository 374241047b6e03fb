// The story house's scene events and props: the fan stopped by repeated presses, the television
// switch that fires once, the two hazards that lose the level, the arriving car, the chasing
// robot, and the idle poses and flickering lights with their ranges.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/spider/HousePeople.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/motion/SplineMover.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "spider/FanCollider.h"
#include "spider/FanOFF.h"
#include "spider/Gate.h"
#include "spider/GuyoneTherapy.h"
#include "spider/Level2End.h"
#include "spider/Lightflicker.h"
#include "spider/LucieDie.h"
#include "spider/PassengerCar.h"
#include "spider/Spinner.h"
#include "spider/SwitchOFF.h"
#include "spider/UncleWatching.h"
#include "spider/WebP.h"
#include "spider/poses.h"
#include "spider/sadrobot.h"
#include "spider/spiderCut.h"
#include "support/TestSupport.h"

namespace {

using vc::Vec3;
// One step is a fiftieth of a second. Every wait in these tests is a whole number of such steps,
// so the moments they check are the same on each run.
constexpr float kStep = 0.02f;

// Adds half a step before cutting to an integer, so a quotient that float division leaves just
// under a whole number still counts in full: 0.3 s gives 15 steps, never 14. This rounding suits
// only waits that are not negative.
int frames(float seconds) {
    return static_cast<int>(seconds / kStep + 0.5f);
}

// Stands in for the player at a chosen place. The body is kinematic, so it stays where a test puts
// it, and a test moves it by setting its position. The sphere is a trigger, so it reports contacts
// without pushing anything. The scene owns the object, so the reference is good only while that
// scene lives.
vc::GameObject& spider_body(vc::Scene& s, const Vec3& at) {
    vc::GameObject& g = s.create_object("Spider");
    g.set_tag("Player");
    g.transform().set_position(at);
    g.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& v = g.add_component<vc::SphereCollider>();
    v.set_radius(0.1f);
    v.set_is_trigger(true);
    return g;
}

vc::BoxCollider& volume(vc::GameObject& g, float size) {
    auto& box = g.add_component<vc::BoxCollider>();
    box.set_size(Vec3(size));
    box.set_is_trigger(true);
    return box;
}

// The panels stay active and are hidden by scale, so the active flag would say nothing about them.
// A panel that is still growing or shrinking counts as not shown, which is why the tests wait a
// little after each event before they ask.
bool shown(const vc::GameObject& p) {
    return p.transform().local_scale().x > 0.99f;
}

// Named scene objects, on or off, panels at scale 0.
struct Objects {
    // Plain pointers to objects the scene owns, so an entry must not be used after its world is
    // gone. Making a second object under the same name replaces the entry.
    std::map<std::string, vc::GameObject*> o;
    vc::GameObject& make(vc::Scene& s, const std::string& name, bool on, bool is_panel = false) {
        vc::GameObject& g = s.create_object(name);
        g.set_active(on);
        if (is_panel) g.transform().set_local_scale(Vec3(0.0f));
        o[name] = &g;
        return g;
    }
    // Reads the object's own flag. A name that was never made throws from at() instead of passing
    // for an object that is off.
    bool on(const std::string& name) const { return o.at(name)->active_self(); }
    vc::GameObject& operator[](const std::string& name) { return *o.at(name); }
};

TEST(FanOFF, TheFanStopsOnTheSmallestNumberOfPressesThatFillTheMeter) {
    // The presses are the smallest n for which amount + n * add reaches 1. From 0.5 with 0.2 a
    // press, two give 0.9 and three give 1.1, so the answer is 3; with 1.5 a press, one is enough.
    const struct {
        float amount, add;
        int presses;
    } cases[] = {{0.0f, 0.25f, 4}, {0.5f, 0.2f, 3}, {0.25f, 0.25f, 3}, {0.0f, 0.1f, 10}, {0.0f, 1.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " add " << c.add);
        vctest::World world;
        vc::Scene& s = world.scene();
        Objects ob;
        vc::GameObject& blades = s.create_object("Blades");
        // The speed is left at its default, and the first pass of the press loop relies on that
        // being above zero.
        auto& spin = blades.add_component<spider::Spinner>();
        vc::GameObject& fan = s.create_object("Fan");
        auto& box = volume(fan, 1.0f);
        vc::GameObject& meter = s.create_object("Meter");
        auto& fill = meter.add_component<vc::Image>();
        // The picture and the script start from the same amount, because the loop below compares
        // the picture with a sum that begins at c.amount.
        fill.set_fill_amount(c.amount);
        vc::GameObject& sw = s.create_object("FanSwitch");
        volume(sw, 0.5f);
        auto& off = sw.add_component<spider::FanOFF>();
        off.amount = c.amount;
        off.add = c.add;
        off.buttonF.reset(&ob.make(s, "buttonF", false));
        off.Ffan.reset(&ob.make(s, "Ffan", false));
        off.playercam.reset(&ob.make(s, "playercam", true));
        off.msg.reset(&ob.make(s, "msg", true, true));
        off.fan.reset(&fill);
        off.rotate.reset(&spin);
        off.box.reset(&box);
        // One step without the spider lets the components start, so that its arrival is met by a
        // running script.
        world.run(1, kStep);
        spider_body(s, {0.0f, 0.0f, 0.0f});
        world.run(2, kStep);
        ASSERT_TRUE(ob.on("buttonF")) << "the button comes with the spider";
        for (int n = 1; n <= c.presses; ++n) {
            SCOPED_TRACE(n);
            // These two checks stand before the press, so they prove that the fan still ran after
            // all the earlier ones. Together with the checks after the loop they pin the stop to
            // the last press and no sooner.
            EXPECT_GT(spin.speed, 0.0f);
            EXPECT_TRUE(box.enabled());
            EXPECT_TRUE(off.call("offFan"));
            // The last press may overshoot, so the expected fill is capped at 1: 0.5 + 3 * 0.2
            // would otherwise be 1.1.
            EXPECT_NEAR(fill.fill_amount(), std::min(1.0f, c.amount + n * c.add), 1e-5f);
        }
        EXPECT_EQ(spin.speed, 0.0f);
        EXPECT_FALSE(box.enabled());
        EXPECT_TRUE(ob.on("Ffan"));
        EXPECT_FALSE(ob.on("playercam"));
        // The message grows into view, so it is given 0.6 s before its scale is read.
        world.run(frames(0.6f), kStep);
        EXPECT_TRUE(shown(ob["msg"]));
        // This makes 3.6 s since the last press: the end comes at 3 s, and the remaining 0.6 s
        // lets the message shrink away.
        world.run(frames(3.0f), kStep);
        EXPECT_FALSE(ob.on("buttonF"));
        EXPECT_FALSE(ob.on("Ffan"));
        EXPECT_TRUE(ob.on("playercam"));
        EXPECT_FALSE(shown(ob["msg"]));
        // A further press repeats the stop: the message again, and its end 3 seconds later.
        EXPECT_TRUE(off.call("offFan"));
        world.run(frames(0.6f), kStep);
        EXPECT_TRUE(shown(ob["msg"]));
        // The delayed call that ends the message is still waiting 0.6 s after this press, which
        // shows that the repeat scheduled a new one.
        EXPECT_TRUE(off.is_invoking("wapas"));
        world.run(frames(3.0f), kStep);
        EXPECT_FALSE(shown(ob["msg"]));
    }
}

// Follows one touch through the whole scene by adding up waits. Counted from the touch, the checks
// fall at about 0.3 s, 1.1 s, 3.1 s, 5.3 s and 7.8 s, so a changed wait moves every check after
// it.
TEST(SwitchOFF, TheTelevisionGoesOffAndTheGirlWalksAwayOnlyOnTheFirstTouch) {
    vctest::World world;
    vc::Scene& s = world.scene();
    Objects ob;
    vc::GameObject& house = s.create_object("House");
    auto girl = content::spider::build_person(s, house, "Girl", {3.0f, 0.0f, 0.0f}, 0.0f, {},
                                              {{3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 4.0f}}, false, false);
    vc::GameObject& sw = s.create_object("TvSwitch");
    volume(sw, 0.4f);
    auto& tv_switch = sw.add_component<spider::SwitchOFF>();
    vc::UiElement& ui = s.create_object("ui").add_component<vc::UiElement>();
    tv_switch.ui.reset(&ui);
    tv_switch.tvcam.reset(&ob.make(s, "tvcam", false));
    tv_switch.playercam.reset(&ob.make(s, "playercam", true));
    tv_switch.guide.reset(&ob.make(s, "guide", true));
    tv_switch.tv.reset(&ob.make(s, "tv", true));
    tv_switch.girlcam.reset(&ob.make(s, "girlcam", false));
    tv_switch.ins.reset(&ob.make(s, "ins", true, true));
    tv_switch.girl.reset(girl.anim);
    tv_switch.girlw.reset(girl.path);
    // The spider is made only after this step, so the switch is already running when the touch
    // comes.
    world.run(1, kStep);
    vc::GameObject& spider = spider_body(s, {0.0f, 0.0f, 0.0f});
    world.run(1, kStep);
    world.run(frames(0.3f), kStep);
    // The ui element has finished its slide to 967 by now; the same element must be back at 0 once
    // the scene is over.
    EXPECT_NEAR(ui.anchored_position.x, 967.0f, 1e-3f);
    EXPECT_TRUE(ob.on("tvcam"));
    EXPECT_FALSE(ob.on("playercam"));
    EXPECT_FALSE(ob.on("guide"));
    EXPECT_TRUE(ob.on("tv"));
    world.run(frames(0.8f), kStep);
    EXPECT_FALSE(ob.on("tv")) << "off a second after the touch";
    // Leaving the volume has two uses: it shows that the scene plays on without the spider, and it
    // makes the later return a new touch.
    spider.transform().set_position({0.0f, 0.0f, -5.0f});  // away, and back later
    world.run(frames(2.0f), kStep);
    EXPECT_TRUE(ob.on("girlcam"));
    EXPECT_TRUE(girl.anim->is_name("Sit To Stand"));
    // She is getting up but has not set off: her path must stay off until the walk begins, or she
    // would slide along it while rising.
    EXPECT_FALSE(girl.path->enabled());
    world.run(frames(2.2f), kStep);
    EXPECT_TRUE(girl.path->is_moving());
    EXPECT_TRUE(girl.anim->is_name("F_walk"));
    EXPECT_TRUE(shown(ob["ins"]));
    world.run(frames(2.5f), kStep);
    EXPECT_NEAR(ui.anchored_position.x, 0.0f, 1e-3f);
    EXPECT_FALSE(ob.on("girlcam"));
    EXPECT_TRUE(ob.on("playercam"));
    EXPECT_FALSE(shown(ob["ins"]));

    // A second, real entry into the switch volume. The first touch had the television camera on
    // within 0.3 s, so 1.5 s is ample time for a repeat to show itself.
    spider.transform().set_position({0.0f, 0.0f, 0.0f});
    world.run(frames(1.5f), kStep);
    EXPECT_FALSE(ob.on("tvcam")) << "the switch fires once";
    EXPECT_TRUE(ob.on("playercam"));
}

// Both hazards follow one course and differ in their times and object names, so a single body
// checks them: at the touch the volume goes off and the particles come on, then the view cuts away
// with a hint, then play returns with the lost panel.
TEST(Hazards, TheUncleAndTheFanLoseTheLevelOnTheirTimelines) {
    // The times are seconds after the touch. The three names are keys into Objects, and they match
    // the fields of the script under test.
    struct Timeline {
        const char* what;
        float cut_at, lost_at;
        const char* cut_cam;
        const char* hint;
        const char* lost;
    };
    // For the uncle the checks fall at 0.9 s, 1.6 s and 4.1 s, for the fan at 0.9 s, 1.6 s and 3.6
    // s. The first is just before the cut; the others come 0.6 s after the cut and after the loss,
    // which leaves the panels time to change size.
    const Timeline cases[] = {
        {"UncleWatching", 1.0f, 3.5f, "unclecam", "unclewa", "lost"},
        {"FanCollider", 1.0f, 3.0f, "switchcam", "guide", "completeLost"},
    };
    for (const Timeline& c : cases) {
        SCOPED_TRACE(c.what);
        vctest::World world;
        vc::Scene& s = world.scene();
        Objects ob;
        vc::GameObject& h = s.create_object("Hazard");
        auto& box = volume(h, 1.0f);
        ob.make(s, "particles", false);
        ob.make(s, "playercam", true);
        ob.make(s, c.cut_cam, false);
        ob.make(s, c.hint, true, true);
        ob.make(s, c.lost, true, true);
        // The two scripts share no base that the test could fill in, so each has its references
        // bound by hand. A new row in the table needs a branch here as well, because any other
        // name falls into the fan's.
        if (std::string(c.what) == "UncleWatching") {
            auto& u = h.add_component<spider::UncleWatching>();
            u.uncleBox.reset(&box);
            u.particles.reset(&ob["particles"]);
            u.playercam.reset(&ob["playercam"]);
            u.unclecam.reset(&ob["unclecam"]);
            u.unclewa.reset(&ob["unclewa"]);
            u.lost.reset(&ob["lost"]);
        } else {
            auto& f = h.add_component<spider::FanCollider>();
            f.fans.reset(&box);
            f.particles.reset(&ob["particles"]);
            f.playercam.reset(&ob["playercam"]);
            f.switchcam.reset(&ob["switchcam"]);
            f.guide.reset(&ob["guide"]);
            f.completeLost.reset(&ob["completeLost"]);
        }
        world.run(1, kStep);
        spider_body(s, {0.0f, 0.0f, 0.0f});
        world.run(1, kStep);
        // The volume is off from the first contact, so the spider, which stays where it is, cannot
        // start the timeline a second time.
        EXPECT_FALSE(box.enabled());
        EXPECT_TRUE(ob.on("particles"));
        world.run(frames(c.cut_at - 0.1f), kStep);
        EXPECT_FALSE(ob.on(c.cut_cam));
        world.run(frames(0.7f), kStep);
        EXPECT_TRUE(ob.on(c.cut_cam));
        EXPECT_FALSE(ob.on("playercam"));
        EXPECT_TRUE(shown(ob[c.hint]));
        EXPECT_FALSE(shown(ob[c.lost]));
        // Adds the gap between the two events to the 1.6 s already run, so the check again falls
        // 0.6 s after its event.
        world.run(frames(c.lost_at - c.cut_at), kStep);
        EXPECT_TRUE(ob.on("playercam"));
        EXPECT_FALSE(ob.on(c.cut_cam));
        EXPECT_FALSE(shown(ob[c.hint]));
        EXPECT_TRUE(shown(ob[c.lost]));
    }
}

TEST(PassengerCar, ArrivesShowsItsInstructionAndLetsTheBoyOutAndWalkIn) {
    vctest::World world;
    vc::Scene& s = world.scene();
    Objects ob;
    vc::GameObject& house = s.create_object("House");
    auto boy = content::spider::build_person(s, house, "ArrivingBoy", {0.0f, 0.0f, 2.0f}, 0.0f, {},
                                             {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 6.0f}}, false, false);
    vc::GameObject& car = s.create_object("Car");
    car.transform().set_position({-7.0f, 0.0f, 0.0f});
    // The drive moves the car along its own z axis. A quarter turn about y points that axis along
    // world x, towards the stop at the origin.
    car.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    car.add_component<vc::Rigidbody>().set_is_kinematic(true);
    // The car's volume and the stop's reach 0.25 each, so they meet with the car at x = -0.5. From
    // -7 that is 6.5 m, or about 2.17 s at 3 m/s.
    volume(car, 0.5f);
    auto& drive = car.add_component<vc::Animator>();
    vc::AnimatorControllerBuilder b("car");
    b.layer("Base").state("Drive").root_motion({0.0f, 0.0f, 3.0f});
    drive.set_controller(b.build());
    spider::Spinner* wheels[4];
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // The wheels are children of the car and travel with it.
    for (auto*& w : wheels) w = &s.create_object("Wheel", &car).add_component<spider::Spinner>();
    auto& pc = car.add_component<spider::PassengerCar>();
    pc.w1.reset(wheels[0]);
    pc.w2.reset(wheels[1]);
    pc.w3.reset(wheels[2]);
    pc.w4.reset(wheels[3]);
    pc.Instruction.reset(&ob.make(s, "Instruction", false));
    pc.particles.reset(&ob.make(s, "particles", true));
    pc.cam1S.reset(&ob.make(s, "cam1S", true));
    pc.camera2.reset(&ob.make(s, "camera2", false));
    pc.BS.reset(&ob.make(s, "BS", false));
    pc.bBlack.reset(&ob.make(s, "bBlack", false));
    pc.car.reset(&drive);
    pc.bAnim.reset(boy.anim);
    pc.sM.reset(boy.path);
    vc::GameObject& stop = s.create_object("Stop");
    stop.set_tag("Change1");
    stop.transform().set_position({0.0f, 0.0f, 0.0f});
    volume(stop, 0.5f);
    // After 1.9 s the car has covered 5.7 m and is at x = -1.3, still short of the stop.
    world.run(frames(1.9f), kStep);
    EXPECT_FALSE(ob.on("Instruction"));
    EXPECT_FALSE(ob.on("camera2")) << "still driving";
    // At 2.1 s the instruction is out although the car has not arrived yet: it follows the clock
    // and not the stop.
    world.run(frames(0.2f), kStep);
    EXPECT_TRUE(ob.on("Instruction"));
    world.run(frames(0.3f), kStep);
    EXPECT_TRUE(ob.on("camera2")) << "reached its stop after 6.5 m at 3 m/s";
    // Kept for the exact comparison further down. With the animator off there is no root motion
    // left, so the car must not move at all after this.
    const Vec3 parked = car.transform().position();
    // The car covers 0.06 m in a step, so the margin allows for a contact that is noticed a few
    // steps late.
    EXPECT_NEAR(parked.x, -0.5f, 0.2f);
    EXPECT_FALSE(drive.enabled());
    for (auto* w : wheels) EXPECT_FALSE(w->enabled());
    EXPECT_FALSE(ob.on("particles"));
    // From here the checks follow the stop at about 2.2 s: this one is at 3.5 s, the next two at
    // 5.5 s and 8.5 s.
    world.run(frames(1.1f), kStep);
    EXPECT_FALSE(ob.on("cam1S"));
    world.run(frames(2.0f), kStep);
    EXPECT_TRUE(ob.on("BS"));
    EXPECT_FALSE(ob.on("bBlack"));
    world.run(frames(3.0f), kStep);
    EXPECT_TRUE(ob.on("bBlack"));
    EXPECT_TRUE(boy.path->is_moving());
    EXPECT_TRUE(boy.anim->is_name("Bwalk"));
    EXPECT_EQ(car.transform().position(), parked);
    // Still on at 8.5 s and gone by 9 s, which brackets the end of an instruction that came out at
    // about 2 s.
    EXPECT_TRUE(ob.on("Instruction"));
    world.run(frames(0.5f), kStep);
    EXPECT_FALSE(ob.on("Instruction")) << "6.5 seconds of instruction";
}

TEST(sadrobot, ChasesThePlayerOverTheFloorAndFallsFlatAtTheEnd) {
    vctest::World world;
    vc::Scene& s = world.scene();
    Objects ob;
    vc::GameObject& floor = s.create_object("Floor");
    // The box is 0.2 thick and centred 0.1 below zero, so its top is at y = 0, the height at which
    // the robot and the player stand.
    floor.transform().set_position({0.0f, -0.1f, 0.0f});
    floor.add_component<vc::BoxCollider>().set_size({20.0f, 0.2f, 20.0f});
    vc::GameObject& player = s.create_object("Spider");
    // The player needs no tag or collider here, since it serves only as the target of the chase.
    player.transform().set_position({5.0f, 0.0f, 5.0f});
    vc::GameObject& house = s.create_object("House");
    auto robot = content::spider::build_person(s, house, "Robot", {-5.0f, 0.0f, -5.0f}, 0.0f, {});
    robot.root->add_component<vc::Rigidbody>().set_is_kinematic(true);
    volume(*robot.root, 0.5f);
    robot.root->add_component<vc::NavMeshAgent>().speed = 2.0f;
    auto& r = robot.root->add_component<spider::sadrobot>();
    r.player.reset(&player);
    r.ani.reset(robot.anim);
    r.cam.reset(&ob.make(s, "cam", true));
    r.came2.reset(&ob.make(s, "came2", false));
    r.cube.reset(&ob.make(s, "cube", true));
    r.plane.reset(&ob.make(s, "plane", false));
    r.level3end.reset(&ob.make(s, "level3end", true));
    r.lvl4.reset(&ob.make(s, "lvl4", false));
    // The mesh is built from the floor, so the floor has to exist first, and the robot needs the
    // mesh before its first step. Without it the chase cannot be tested, hence the assertion that
    // ends the test.
    ASSERT_TRUE(s.system<vc::NavigationWorld>().build());
    const float start = glm::distance(robot.root->transform().position(), player.transform().position());
    world.run(frames(2.0f), kStep);
    const float later = glm::distance(robot.root->transform().position(), player.transform().position());
    // The two start about 14.1 m apart. At speed 2 the robot covers at most 4 m in 2 s, so asking
    // for 2.5 m leaves room for getting up to speed.
    EXPECT_LT(later, start - 2.5f) << "closes in on the player";

    vc::GameObject& end = s.create_object("End");
    end.set_tag("End");
    // The end volume is put where the robot is now, so the contact does not depend on how far the
    // chase came.
    end.transform().set_position(robot.root->transform().position());
    volume(end, 1.0f);
    world.run(2, kStep);
    EXPECT_TRUE(robot.anim->is_name("Fall Flat"));
    EXPECT_FALSE(ob.on("cam"));
    EXPECT_TRUE(ob.on("came2"));
    EXPECT_FALSE(ob.on("cube"));
    EXPECT_TRUE(ob.on("plane"));
    // The plane belongs to the fall alone: it came on with the contact and must be off again once
    // the next level has taken over.
    world.run(frames(4.0f), kStep);
    EXPECT_FALSE(ob.on("level3end"));
    EXPECT_TRUE(ob.on("lvl4"));
    EXPECT_FALSE(ob.on("plane"));
}

TEST(poses, ADesignerPoseFromOneToTwelveStaysAndAnyOtherDrawsOneToEleven) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& house = s.create_object("House");
    // The values sit on both sides of each limit: 1 and 12 are the last ones kept, 0 and 13 the
    // first ones replaced. Pose 12 can come only from a designer, because a draw ends at 11.
    const struct {
        int pose;
        bool kept;
    } cases[] = {{1, true}, {5, true}, {12, true}, {0, false}, {-3, false}, {13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        std::set<int> drawn;
        // A kept pose needs one try. For a drawn one, if the draw is even, the chance that any of
        // the 11 poses is missing after 200 tries is about 6 in 100 million.
        for (int i = 0; i < (c.kept ? 1 : 200); ++i) {
            auto person = content::spider::build_person(s, house, "Idler", {0.0f, 0.0f, 0.0f}, 0.0f, {});
            // Added before it is woken, as a designer's value would be.
            person.root->set_active(false);
            auto& p = person.root->add_component<spider::poses>();
            p.pose = c.pose;
            // Waking the object settles the pose at once: the next line reads it without a step of
            // the world in between.
            person.root->set_active(true);
            // The field and the animator's parameter must agree whether the pose was kept or
            // drawn, or the person would stand in another pose than the one recorded.
            EXPECT_EQ(person.anim->get_integer("pose"), p.pose);
            if (c.kept) {
                EXPECT_EQ(p.pose, c.pose);
            }
            drawn.insert(p.pose);
        }
        if (c.kept) continue;
        // The set is sorted, so its ends are the smallest and largest draw. Eleven different
        // integers from 1 to 11 can only be all of them.
        EXPECT_EQ(*drawn.begin(), 1);
        EXPECT_EQ(*drawn.rbegin(), 11);
        EXPECT_EQ(drawn.size(), 11u) << "every pose from 1 to 11 comes up";
    }
}

TEST(Lightflicker, StaysBetweenItsIntensitiesAndEachLightDrawsItsRowFromZeroToSix) {
    vctest::World world;
    vc::Scene& s = world.scene();
    std::set<int> rows;
    std::vector<std::pair<vc::Light*, spider::Lightflicker*>> lights;
    for (int i = 0; i < 80; ++i) {
        vc::GameObject& g = s.create_object("Lamp");
        auto& light = g.add_component<vc::Light>();
        auto& f = g.add_component<spider::Lightflicker>();
        // Read straight after the component is added, so the row must be drawn by then and not in
        // a later step. With 80 lamps and an even draw, a given row out of seven is missed about 4
        // times in a million.
        rows.insert(f.randomintensity);
        lights.emplace_back(&light, &f);
    }
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), 6);
    // Both start beyond the opposite end of the expected range, so the first reading replaces each
    // of them.
    float lo = 10.0f, hi = -10.0f;
    for (int frame = 0; frame < 300; ++frame) {
        world.run(1, kStep);
        for (auto [light, f] : lights) {
            // An assertion, because there are 80 lamps over 300 steps: one reading out of range
            // ends the test instead of filling the log.
            ASSERT_GE(light->intensity, f->minFlickerIntensity);
            ASSERT_LE(light->intensity, f->maxFlickerIntensity);
            lo = std::min(lo, light->intensity);
            hi = std::max(hi, light->intensity);
        }
    }
    EXPECT_GT(hi - lo, 0.8f) << "it flickers";
}

// The two dialogue cut-scenes: what is on at each moment after the spider walks in.
TEST(DialogueCutScenes, TwoLinesThenTheNextViewThenBackToPlay) {
    vctest::World world;
    vc::Scene& s = world.scene();
    Objects ob;
    vc::GameObject& house = s.create_object("House");
    auto guy = content::spider::build_person(s, house, "Guy", {0.0f, 0.0f, 2.0f}, 0.0f, {});
    vc::GameObject& therapy = s.create_object("Therapy");
    therapy.transform().set_position({0.0f, 0.0f, 0.0f});
    volume(therapy, 0.5f);
    auto& t = therapy.add_component<spider::GuyoneTherapy>();
    auto& voice = therapy.add_component<vc::AudioSource>();
    t.wait = 2.0f;
    t.guy1anim.reset(guy.anim);
    t.source.reset(&voice);
    // Pairs each reference of the script with its name. The table first makes and binds the
    // objects and later reads them back, and its order is the order of names in the expected
    // strings.
    const std::pair<vc::Weak<vc::GameObject>*, const char*> refs[] = {
        {&t.controls, "controls"},
        {&t.robot, "robot"},
        {&t.camguy, "camguy"},
        {&t._D1, "_D1"},
        {&t._D2, "_D2"},
        {&t.NextCam, "NextCam"},
        {&t.NextPointe, "NextPointe"},
        {&t.NextInstruction, "NextInstruction"},
        {&t.NextPoint, "NextPoint"},
        {&t.oldpoint, "oldpoint"},
    };
    for (auto [ref, name] : refs) {
        const std::string n = name;
        // Play is under way before the scene, so the controls and the old point start on and
        // everything that belongs to the scene starts off.
        ref->reset(&ob.make(s, n, n == "controls" || n == "oldpoint"));
    }
    // Looks through the script's own references and joins the names of the active objects with
    // spaces, so one comparison also catches an object that is on when it should not be.
    auto on = [&] {
        std::string out;
        for (auto [ref, name] : refs) {
            if (!(*ref)->active_self()) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    };
    world.run(1, kStep);
    spider_body(s, {0.0f, 0.0f, 0.0f});
    world.run(1, kStep);
    EXPECT_EQ(on(), "robot camguy _D1 oldpoint");
    EXPECT_TRUE(guy.anim->is_name("Sad Idle"));
    // Times are seconds after the touch. The rows at 4.9 and 5.1 bracket the second line at 5 s;
    // by 9.1 the robot and the guy's camera have given way to the next view, and by 11.1 the
    // controls are back.
    const struct {
        float until;
        const char* on;
    } timeline[] = {
        {4.9f, "robot camguy _D1 oldpoint"},
        {5.1f, "robot camguy _D1 _D2 oldpoint"},
        {9.1f, "_D1 _D2 NextCam oldpoint"},
        {11.1f, "controls _D1 _D2 NextPointe NextInstruction NextPoint"},
    };
    float at = 0.0f;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.until);
        // Only the difference to the last row is run, for example 0.2 s or 10 steps between the
        // first two.
        world.run(frames(step.until - at), kStep);
        at = step.until;
        EXPECT_EQ(on(), step.on);
    }
    EXPECT_FALSE(voice.enabled()) << "the first line's voice stops with the second line";
    EXPECT_FALSE(therapy.active_self()) << "the scene is over for good";
}

// The same two-line course as the scene above, with the second line at 5 s, but it ends by
// exchanging level roots. The volume is not a child of the old root, so switching that root off
// does not switch the script off.
TEST(DialogueCutScenes, TheLevelEndSceneHandsOverFromOneLevelRootToTheNext) {
    vctest::World world;
    vc::Scene& s = world.scene();
    Objects ob;
    vc::GameObject& end = s.create_object("Level2End");
    volume(end, 0.5f);
    auto& l = end.add_component<spider::Level2End>();
    l.controls.reset(&ob.make(s, "controls", true));
    l.robot.reset(&ob.make(s, "robot", false));
    l.camguy.reset(&ob.make(s, "camguy", false));
    l._D1.reset(&ob.make(s, "_D1", false));
    l._D2.reset(&ob.make(s, "_D2", false));
    l.Level2.reset(&ob.make(s, "Level2", true));
    l.Level3.reset(&ob.make(s, "Level3", false));
    world.run(1, kStep);
    spider_body(s, {0.0f, 0.0f, 0.0f});
    world.run(1, kStep);
    EXPECT_FALSE(ob.on("controls"));
    EXPECT_TRUE(ob.on("robot") && ob.on("camguy") && ob.on("_D1"));
    world.run(frames(5.1f), kStep);
    EXPECT_TRUE(ob.on("_D2"));
    // The old level must stay on while the talk goes on, and it is checked again at 9.1 s, after
    // the exchange.
    EXPECT_TRUE(ob.on("Level2"));
    world.run(frames(4.0f), kStep);
    EXPECT_FALSE(ob.on("robot") || ob.on("camguy") || ob.on("Level2"));
    EXPECT_TRUE(ob.on("Level3"));
}

TEST(SmallReactions, EachReactsOnlyToItsOwnTag) {
    // One controller serves all twelve runs. It holds the two states that the scripts may play,
    // with Idle first, so an animator that is left alone shows neither.
    vc::AnimatorControllerBuilder b("reactions");
    b.layer("Base").state("Idle").state("Flying Back Death").state("spNormal");
    auto controller = b.build();
    const struct {
        const char* what;
        const char* tag;
    } cases[] = {{"LucieDie", "EP"}, {"Gate", "Boy"}, {"spiderCut", "Change"}};
    for (const auto& c : cases) {
        // Every script meets every tag, which makes twelve runs, three of which must react.
        for (const char* touch : {"Player", "EP", "Boy", "Change"}) {
            SCOPED_TRACE(std::string(c.what) + " touched by " + touch);
            vctest::World world;
            vc::Scene& s = world.scene();
            vc::GameObject& g = s.create_object(c.what);
            volume(g, 0.5f);
            auto& anim = s.create_object("Animated").add_component<vc::Animator>();
            anim.set_controller(controller);
            bool reacted = false;
            const std::string what = c.what;
            if (what == "LucieDie") {
                g.add_component<spider::LucieDie>().lucieAn.reset(&anim);
            } else if (what == "Gate") {
                // The gate reacts by switching its animator on, so the animator has to start off
                // for the reaction to be visible.
                anim.set_enabled(false);
                g.add_component<spider::Gate>().gate.reset(&anim);
            } else {
                g.add_component<spider::spiderCut>().sp.reset(&anim);
            }
            world.run(1, kStep);
            vc::GameObject& body = spider_body(s, {0.0f, 0.0f, 0.0f});
            // The tag is replaced before the next step, so the contact is made under the tag being
            // tested and not under Player.
            body.set_tag(touch);
            world.run(2, kStep);
            if (what == "LucieDie") reacted = anim.is_name("Flying Back Death");
            if (what == "Gate") reacted = anim.enabled();
            if (what == "spiderCut") reacted = anim.is_name("spNormal");
            // Compares both ways: a missing reaction to the right tag fails, and so does a
            // reaction to a wrong one.
            EXPECT_EQ(reacted, std::string(touch) == c.tag);
        }
    }
}

TEST(WebP, RemovesItsOwnObjectAtCreation) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& patch = s.create_object("WebPatch");
    patch.add_component<spider::WebP>();
    // After this step the object is gone and the patch reference must not be used, so the check
    // asks the scene by name.
    world.run(1, kStep);
    EXPECT_EQ(s.find("WebPatch"), nullptr);
}

}  // namespace
