// The player spider's controller on a real walker and physics world: stamina spent by running
// and refilled at its rates, run then walk on an empty bar, the input's length clamp and frame,
// money points into the shared balance, and the ground-check key.
#include <gtest/gtest.h>

#include "foundation/Money.h"
#include "platform/audio/AudioSource.h"
#include "platform/legwalk/SmoothFollowCamera.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "spider/SpiderController.h"
#include "support/TestSupport.h"

namespace {

using spider::SpiderController;
using vc::Vec3;

constexpr float kStep = 0.02f;  // frames of one physics step each

// Holds one test's scene: a floor, the spider with its controller, a camera and the UI parts the
// controller writes to. A test sets keys and axes through hold(), advances frames with seconds(),
// then reads the controller, walker, bar, panel, sound or label directly. The raw pointers are
// borrowed from the scene, so nothing here deletes them.
struct SpiderRig {
    // Filled by the scene builder (declared before the world, which runs it).
    vc::SurfaceWalker* walker;
    SpiderController* c;
    vc::Slider* bar;
    vc::GameObject* panel;
    vc::AudioSource* sound;
    vc::RichLabel* label;
    vctest::World world;

    explicit SpiderRig(std::function<void(vc::Scene&)> extra = {})
        : world("spider", [this, extra](vc::Scene& s) { build(s, extra); }) {
        // One step runs before the test body, so tests start from a controller that has already
        // been through a frame.
        world.run(1, kStep);
    }

    void build(vc::Scene& s, const std::function<void(vc::Scene&)>& extra) {
        vc::GameObject& floor = s.create_object("Floor");
        // The box is 0.2 high and centred at -0.1, which puts its top face at y = 0, just below
        // the spider's start at 0.1.
        floor.transform().set_position(Vec3(0.0f, -0.1f, 0.0f));
        floor.add_component<vc::BoxCollider>().set_size(Vec3(20.0f, 0.2f, 20.0f));

        vc::GameObject& o = s.create_object("Spider");
        o.set_tag("Player");
        o.transform().set_position(Vec3(0.0f, 0.1f, 0.0f));
        walker = &o.add_component<vc::SurfaceWalker>();
        auto& body = o.add_component<vc::Rigidbody>();
        body.set_is_kinematic(true);
        auto& trigger = o.add_component<vc::SphereCollider>();
        trigger.set_radius(0.12f);
        trigger.set_is_trigger(true);
        sound = &o.add_component<vc::AudioSource>();
        // Off at the start, so finding it enabled later shows that a pickup or a purchase switched
        // it on.
        sound->set_enabled(false);
        c = &o.add_component<SpiderController>();

        // Created under the spider, so a turn of the body would carry the target along unless the
        // controller counters it.
        vc::GameObject& target = s.create_object("CameraTarget", &o);
        vc::GameObject& cam = s.create_object("Camera");
        auto& follow = cam.add_component<vc::SmoothFollowCamera>();
        follow.camera_target.reset(&target);
        follow.read_look_input = false;

        vc::GameObject& ui = s.create_object("Bar");
        bar = &ui.add_component<vc::Slider>();
        // Only the range is set here, not the value; the first stamina test checks that the bar
        // nevertheless starts at 100.
        bar->min_value = 0.0f;
        bar->max_value = 100.0f;
        panel = &s.create_object("StaminaOffer");
        panel->set_active(false);
        label = &s.create_object("Balance").add_component<vc::RichLabel>();

        c->spider.reset(walker);
        c->smoothCam.reset(&follow);
        c->mana.reset(bar);
        c->stamina_reward_panel.reset(panel);
        c->pickup.reset(sound);
        c->total_score_gameplay.reset(label);
        // Runs last, so the spider and all the controller's references are in place before a test
        // adds its own objects.
        if (extra) extra(s);
    }

    vc::Input& in() { return world.engine->input(); }
    // Sets all three inputs at once, so a call replaces the whole of the previous one. They stay
    // in force over the following steps until changed.
    void hold(bool run, float vertical = 1.0f, float horizontal = 0.0f) {
        in().set_key("LeftShift", run);
        in().set_axis("Vertical", vertical);
        in().set_axis("Horizontal", horizontal);
    }
    // Rounds to the nearest whole step. 9.9 / 0.02 may come out just under 495 in float, and plain
    // truncation would then lose a step.
    void seconds(float s) { world.run(static_cast<int>(s / kStep + 0.5f), kStep); }
};

TEST(SpiderStamina, AFullBarLastsTenSecondsOfRunningAndShowsTheOfferWhenEmpty) {
    SpiderRig rig;
    EXPECT_FLOAT_EQ(rig.bar->value(), 100.0f);
    rig.hold(true);
    // 495 steps of 0.02 s at 10 a second take 99 off the bar and leave 1, so neither the flag nor
    // the offer may be set yet.
    rig.seconds(9.9f);
    EXPECT_NEAR(rig.bar->value(), 1.0f, 0.05f);
    EXPECT_FALSE(rig.c->manaa);
    EXPECT_FALSE(rig.panel->active_self());
    rig.seconds(0.12f);  // one step past ten seconds, as the sum of steps is not exact
    EXPECT_TRUE(rig.c->manaa);
    EXPECT_TRUE(rig.panel->active_self());
}

TEST(SpiderStamina, RefillsFromEmptyInAHundredSecondsAndRunningDrainsAgainstTheRefill) {
    SpiderRig rig;
    rig.bar->set_value(0.0f);
    // The refill depends on this flag and not on the bar's level, so an empty bar set by hand
    // needs the flag set with it.
    rig.c->manaa = true;
    rig.hold(false, 0.0f);
    rig.seconds(50.0f);
    EXPECT_NEAR(rig.bar->value(), 50.0f, 0.05f);
    // Running now: 10 a second out, 1 a second back in.
    rig.hold(true, 0.0f);
    // The vertical axis is 0 here, so it is the held run key that drains, not movement: 50 - 10 +
    // 1 = 41.
    rig.seconds(1.0f);
    EXPECT_NEAR(rig.bar->value(), 41.0f, 0.05f);
    rig.hold(false, 0.0f);
    // 41 + 58.9 = 99.9, just short of full, so the flag must still be set. The next 0.2 s reaches
    // 100, where the value stops and the flag clears.
    rig.seconds(58.9f);
    EXPECT_TRUE(rig.c->manaa);
    rig.seconds(0.2f);
    EXPECT_FALSE(rig.c->manaa);
    EXPECT_FLOAT_EQ(rig.bar->value(), 100.0f);
    // A full bar that never ran empty does not refill-count: running then stopping leaves it.
    rig.hold(true, 0.0f);
    rig.seconds(1.0f);
    rig.hold(false, 0.0f);
    // 90 has to stay 90: the flag was cleared at full and the bar has not been empty since, so
    // nothing is added back.
    rig.seconds(5.0f);
    EXPECT_NEAR(rig.bar->value(), 90.0f, 0.05f);
}

TEST(SpiderStamina, RunningOnAnEmptyBarWalksAndKeepsTheOfferShown) {
    struct Case {
        float bar;
        bool run;
        bool walks;  // else runs
    };
    const Case cases[] = {{100.0f, true, false}, {0.0f, true, true}, {50.0f, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "bar " << k.bar << (k.run ? " run held" : " walking"));
        // A new rig for each case keeps the empty flag and the shown panel of one case out of the
        // next.
        SpiderRig rig;
        rig.bar->set_value(k.bar);
        rig.hold(k.run);
        // The walker steps before its controller in each physics step, so it uses the last
        // step's command: two steps in, it carries a command from the empty-bar logic.
        rig.seconds(2 * kStep);
        const float want = k.walks ? rig.walker->walk_speed : rig.walker->run_speed;
        EXPECT_FLOAT_EQ(rig.walker->commanded_speed(), want);
        if (k.bar == 0.0f) {
            EXPECT_TRUE(rig.panel->active_self());
            // Hidden by hand, so that its return can only come from the step that follows.
            rig.panel->set_active(false);
            rig.seconds(kStep);
            EXPECT_TRUE(rig.panel->active_self()) << "the offer comes back each step the run key is held";
        }
    }
}

TEST(SpiderInput, IsClampedToLengthOneAndFollowsTheCameraFrame) {
    SpiderRig rig;
    struct Case {
        float h, v, length;
    };
    // (1, 1) has length 1.41 and is cut to 1, while (0.3, 0.4) keeps its 0.5: short input must not
    // be stretched to full length.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f}, {0.3f, 0.4f, 0.5f}, {-0.5f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "h " << k.h << " v " << k.v);
        // hold() takes the vertical axis before the horizontal one, the reverse of the order in
        // the table.
        rig.hold(false, k.v, k.h);
        const Vec3 in = rig.c->getInput();
        EXPECT_NEAR(vc::length(in), k.length, 1e-5f);
        EXPECT_NEAR(vc::dot(in, rig.walker->up()), 0.0f, 1e-5f) << "input leaves the surface";
    }
    // Straight up the stick is the camera target's forward along the surface.
    rig.hold(false, 1.0f, 0.0f);
    // The target's forward may tilt out of the surface, so it is flattened onto it and made unit
    // length again. Both vectors then have length 1 and their dot product is the cosine of the
    // angle between them; 0.999 allows about 2.6 degrees.
    const Vec3 f = vc::normalized(vc::project_on_plane(rig.c->smoothCam->target_forward(), rig.walker->up()));
    EXPECT_GT(vc::dot(rig.c->getInput(), f), 0.999f);
}

TEST(SpiderInput, TurningKeepsTheCameraTargetsWorldPose) {
    SpiderRig rig;
    const vc::Quat before = rig.c->smoothCam->target_rotation();
    rig.hold(false, 0.0f, 1.0f);  // to the right: the body turns
    rig.seconds(0.5f);
    // Makes sure the body really turned; otherwise the unchanged target rotation checked next
    // would prove nothing.
    EXPECT_GT(vc::angle_between(vc::kForward, rig.walker->forward()), 30.0f);
    EXPECT_LT(vc::angle_between(before, rig.c->smoothCam->target_rotation()), 0.5f);
}

void two_points_and_another(vc::Scene& s) {
    // The trigger radii add up to 0.12 + 0.05 = 0.17, so the nearer point at 0.3 is not touched at
    // the start. The spider has to walk to it, and the 0.25 gap separates the two pickups in time.
    for (float z : {0.3f, 0.55f}) {
        vc::GameObject& p = s.create_object("Point");
        p.set_tag("Point");
        p.transform().set_position(Vec3(0.0f, 0.1f, z));
        auto& t = p.add_component<vc::SphereCollider>();
        t.set_radius(0.05f);
        t.set_is_trigger(true);
    }
    vc::GameObject& other = s.create_object("NotAPoint");
    other.set_tag("Untagged");
    // Further along the same path, to show that touching a trigger without the "Point" tag neither
    // pays nor removes the object.
    other.transform().set_position(Vec3(0.0f, 0.1f, 0.8f));
    auto& t = other.add_component<vc::SphereCollider>();
    t.set_radius(0.05f);
    t.set_is_trigger(true);
}

TEST(SpiderMoney, PointsPayTwentyEachAndThePickupSoundStopsOneAndAHalfSecondsLater) {
    SpiderRig rig(two_points_and_another);
    Money::set(100);
    rig.hold(false);
    float first = -1.0f, second = -1.0f;
    // Goes one step at a time so that a change in the balance can be tied to the step that caused
    // it. Two payments in the same step would count as one, leave second at -1 and fail the
    // assertion below.
    for (float t = 0.0f; t < 3.0f; t += kStep) {
        const std::int32_t before = Money::balance();
        rig.seconds(kStep);
        if (Money::balance() != before && first < 0.0f) {
            first = t;
        } else if (Money::balance() != before && second < 0.0f) {
            second = t;
            EXPECT_TRUE(rig.sound->enabled());
        }
        // The stop is timed from the first pickup, with two steps of slack. The second pickup does
        // not push it back.
        if (first >= 0.0f && t > first + 1.5f + 2 * kStep) {
            EXPECT_FALSE(rig.sound->enabled()) << "the first point's stop cuts the second sound";
            break;
        }
    }
    ASSERT_GE(first, 0.0f);
    ASSERT_GE(second, 0.0f);
    // Confirms the second pickup came before the first one's 1.5 s stop, so the two sounds did
    // overlap.
    EXPECT_LT(second - first, 1.0f);
    EXPECT_EQ(Money::balance(), 140);
    EXPECT_EQ(rig.label->text, "$140");
    EXPECT_EQ(rig.world.scene().find("Point"), nullptr);
    EXPECT_NE(rig.world.scene().find("NotAPoint"), nullptr);
}

TEST(SpiderMoney, APointPaysOnceWhenAFrameHoldsSeveralPhysicsSteps) {
    SpiderRig rig(two_points_and_another);
    Money::set(0);
    rig.hold(false);
    for (int i = 0; i < 60; ++i) rig.world.run(1, 0.045f);  // two or three steps a frame
    // Two points at 20 each; a point paid again in a later step of the same frame would push the
    // total above 40.
    EXPECT_EQ(Money::balance(), 40);
}

TEST(SpiderControllerOperations, OffersBalanceAndInformer) {
    SpiderRig rig([](vc::Scene& s) {
        for (int i = 0; i < 2; ++i) {
            vc::GameObject& slot = s.create_object("Informer");
            slot.add_component<vc::Label>();
            slot.set_active(false);
        }
    });
    std::vector<vc::GameObject*> slots;
    // Both slots share one name, so the object list is walked to collect the two of them.
    for (const auto& o : rig.world.scene().objects()) {
        if (o->name() == "Informer") slots.push_back(o.get());
    }
    for (vc::GameObject* s : slots) rig.c->money_informer_text.emplace_back(s);

    Money::set(0);
    rig.c->buy1();
    EXPECT_EQ(Money::balance(), 20);
    EXPECT_TRUE(rig.sound->enabled());
    rig.bar->set_value(30.0f);
    rig.panel->set_active(true);
    rig.c->addMana();
    EXPECT_FLOAT_EQ(rig.bar->value(), 100.0f);
    EXPECT_FALSE(rig.panel->active_self());

    // Three notices with two slots: two show "+20$" for a second, the third finds none free.
    for (int i = 0; i < 3; ++i) rig.c->call("money_informer_iterator");
    // Checked with no frame run in between, so a notice must show its slot within the call itself.
    EXPECT_TRUE(slots[0]->active_self());
    EXPECT_TRUE(slots[1]->active_self());
    EXPECT_EQ(slots[0]->get_component<vc::Label>()->text, "+20$");
    rig.seconds(1.1f);
    EXPECT_FALSE(slots[0]->active_self());
    EXPECT_FALSE(slots[1]->active_self());
}

TEST(SpiderControllerOperations, SpaceSwitchesTheGroundCheckOffWhileHeld) {
    SpiderRig rig;
    rig.in().set_key("Space", true);
    rig.world.run(1);
    EXPECT_FALSE(rig.walker->ground_check());
    rig.in().set_key("Space", false);
    // Releasing the key must bring the check back within a single frame, with no other call
    // needed.
    rig.world.run(1);
    EXPECT_TRUE(rig.walker->ground_check());
}

}  // namespace
