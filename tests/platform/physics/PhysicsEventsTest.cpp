/*
 * Steps small scenes and checks the trigger and collision events that probes on the objects have
 * recorded. A probe keeps each event with its kind, the other object and the step, so the tests
 * can count events, find the first one and compare times. Probes are attached before the steps
 * whose events matter, since the counts run over the whole recording.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace vc;
using vctest::PhysicsScene;

namespace {

// A kinematic box walked through a trigger, 0.1 units per step.
TEST(PhysicsTriggers, enter_stay_and_exit_once_each_at_their_steps) {
    PhysicsScene s;
    BoxCollider& zone = s.box("zone", {0, 0, 0}, {1, 1, 1});
    zone.set_is_trigger(true);
    vctest::EventProbe& zone_events = s.probe(zone.game_object());
    Rigidbody& walker = s.box_body("walker", {-2, 0, 0}, {0.5f, 0.5f, 0.5f});
    walker.set_is_kinematic(true);
    vctest::EventProbe& walker_events = s.probe(walker.game_object());
    int entered_at = 0, left_at = 0;
    for (int i = 0; i < 40; ++i) {
        walker.transform().translate({0.1f, 0, 0}, Space::World);
        s.step();
        const float x = walker.transform().position().x;
        // The boxes touch while the centres are within 0.5 + 0.25 = 0.75. The extra 0.05 is half a
        // stride. From -2 the walker reaches about -0.7 after 13 steps and 0.8 after 28, right on
        // the limits, so rounding can shift the result by a step. Zero means not reached yet.
        if (!entered_at && x > -0.75f + 0.05f) entered_at = s.steps;
        if (!left_at && x > 0.75f + 0.05f) left_at = s.steps;
    }
    ASSERT_EQ(zone_events.count("trigger_enter"), 1);
    ASSERT_EQ(zone_events.count("trigger_exit"), 1);
    EXPECT_EQ(walker_events.count("trigger_enter"), 1);
    EXPECT_EQ(walker_events.count("trigger_exit"), 1);
    const int enter = zone_events.first("trigger_enter")->step;
    const int exit = zone_events.first("trigger_exit")->step;
    EXPECT_NEAR(enter, entered_at, 1);
    EXPECT_NEAR(exit, left_at, 1);
    EXPECT_EQ(zone_events.first("trigger_enter")->other, "walker");
    // The steps of entering and leaving carry no stay: an enter at step 13 and an exit at step 28
    // leave 14 stays.
    EXPECT_EQ(zone_events.count("trigger_stay"), exit - enter - 1) << "each step in between";
    EXPECT_EQ(zone_events.count("collision_enter"), 0);
    for (const auto& e : zone_events.events) {
        if (e.what == "trigger_stay") {
            EXPECT_GT(e.step, enter);
            EXPECT_LT(e.step, exit);
        }
    }
}

// The library empties and refills a touching pair of spheres' contact every step; that is still
// one overlap: one enter, a stay each step, one exit when apart (for triggers and solid contacts).
TEST(PhysicsTriggers, two_spheres_that_keep_touching_stay_one_overlap) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "contact");
        PhysicsScene s;
        Rigidbody& holder = s.sphere_body("holder", {0, 0, 0}, 1.0f);
        holder.set_is_kinematic(true);
        // The same pair serves both rounds. The radii add up to 1.5 and the centres are 1.2 apart,
        // so the spheres overlap from the start.
        holder.game_object().get_component<SphereCollider>()->set_is_trigger(trigger);
        vctest::EventProbe& events = s.probe(holder.game_object());
        Rigidbody& egg = s.sphere_body("egg", {0, 1.2f, 0}, 0.5f);
        egg.set_use_gravity(false);
        egg.set_is_kinematic(trigger);  // a solid contact needs a moving body
        s.step(10);
        const char* enter = trigger ? "trigger_enter" : "collision_enter";
        const char* exit = trigger ? "trigger_exit" : "collision_exit";
        EXPECT_EQ(events.count(enter), 1);
        EXPECT_EQ(events.count(exit), 0);
        if (trigger) {
            // Of ten steps the first brings the enter, which leaves nine for stays. One fewer is
            // accepted.
            EXPECT_GE(events.count("trigger_stay"), 8);
        }
        // Five units apart is far more than the radii together, so the overlap has to end.
        egg.transform().set_position({0, 5, 0});
        s.step(3);
        EXPECT_EQ(events.count(enter), 1);
        EXPECT_EQ(events.count(exit), 1);
    }
}

TEST(PhysicsTriggers, static_volumes_alone_report_nothing_and_switched_off_volumes_go_quiet) {
    PhysicsScene s;
    BoxCollider& zone = s.box("zone", {0, 0, 0}, {2, 2, 2});
    zone.set_is_trigger(true);
    vctest::EventProbe& zone_events = s.probe(zone.game_object());
    // Zone and wall overlap but neither has a body. The single enter expected below, from the
    // ball, shows that this pair stayed silent.
    s.box("wall", {0, 0, 0}, {1, 1, 1});  // static, inside the zone
    Rigidbody& ball = s.sphere_body("ball", {0, 0.5f, 0}, 0.2f);
    ball.set_use_gravity(false);
    s.step(3);
    ASSERT_EQ(zone_events.count("trigger_enter"), 1);
    EXPECT_EQ(zone_events.first("trigger_enter")->other, "ball");
    ball.game_object().set_active(false);
    // Counted after the switch-off, so only what the following steps add is judged, not an event
    // sent by the switch itself.
    const std::size_t before = zone_events.events.size();
    s.step(3);
    EXPECT_EQ(zone_events.events.size(), before) << "no stay or stale event after switching off";
    ball.game_object().set_active(true);
    s.step();
    // The ball never left the zone, yet coming back counts as a new overlap with its own enter.
    EXPECT_EQ(zone_events.count("trigger_enter"), 2);
}

TEST(PhysicsContacts, enter_reports_the_speed_of_the_body_that_hit_once_per_pair) {
    PhysicsScene s;
    s.box("ground", {0, -0.5f, 0}, {100, 1, 100});
    Rigidbody& pedestrian = s.box_body("pedestrian", {0, 0.9f, 0}, {0.5f, 1.8f, 0.5f}, 70.0f);
    vctest::EventProbe& hit_side = s.probe(pedestrian.game_object());
    s.step(60);  // settled on the ground
    const int ground_contacts = hit_side.count("collision_enter");
    EXPECT_EQ(ground_contacts, 1);
    // The ground has no rigidbody, so the event carries a null body and handlers have to allow for
    // that.
    EXPECT_EQ(hit_side.first("collision_enter")->other_body, nullptr);

    Rigidbody& car = s.box_body("car", {-5, 0.9f, 0}, {2, 1.5f, 1.8f}, 1000.0f);
    // The car is 1.5 high and centred at 0.9, so its underside is 0.15 above the ground and it
    // would drop without this.
    car.set_use_gravity(false);  // clear of the ground: no friction slows it before the hit
    vctest::EventProbe& car_side = s.probe(car.game_object());
    car.set_velocity({18.5f, 0, 0});
    // The car's front starts at x = -4 and the pedestrian's side is at -0.25. The gap of 3.75
    // takes about 0.2 s at 18.5.
    s.step(30);
    const vctest::Recorded* hit = nullptr;
    int car_hits = 0;
    // The recording also holds the contact with the ground, so the events are filtered by the
    // other object's name.
    for (const auto& e : hit_side.events) {
        if (e.what == "collision_enter" && e.other == "car") {
            hit = &e;
            ++car_hits;
        }
    }
    EXPECT_EQ(car_hits, 1) << "box faces touch at up to 4 points: one event";
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->other_body, &car);
    EXPECT_NEAR(hit->relative_speed, 18.5f, 0.01f) << "the speed before the impact was resolved";
    EXPECT_GT(hit->normal.x, 0.9f) << "pointing from the car to the pedestrian";
    const vctest::Recorded* seen = nullptr;
    for (const auto& e : car_side.events) {
        // The car's own probe has to tell the same story: the same closing speed, with the
        // pedestrian as the other body.
        if (e.what == "collision_enter" && e.other == "pedestrian") seen = &e;
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_NEAR(seen->relative_speed, 18.5f, 0.01f);
    EXPECT_EQ(seen->other_body, &pedestrian);
}

TEST(PhysicsContacts, a_sliding_or_rolling_contact_stays_one_contact) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "box sliding" : "ball rolling");
        PhysicsScene s;
        s.box("ground", {0, -0.5f, 0}, {200, 1, 200});
        // Both shapes start with their lowest point at y = 0, exactly on the ground.
        Rigidbody& body =
            kind == 0 ? s.box_body("mover", {0, 0.5f, 0}, {1, 1, 1}) : s.sphere_body("mover", {0, 0.5f, 0}, 0.5f);
        vctest::EventProbe& events = s.probe(body.game_object());
        s.step(10);
        body.set_velocity({6, 0, 2});
        s.step(100);
        EXPECT_GT(body.position().x, 1.0f);
        // The count covers settling and moving together, so the one enter is the first touch, and
        // moving over the ground must add neither an enter nor an exit.
        EXPECT_EQ(events.count("collision_enter"), 1);
        EXPECT_EQ(events.count("collision_exit"), 0);
    }
}

TEST(PhysicsContacts, events_reach_the_body_object_of_a_compound_and_exit_when_apart) {
    PhysicsScene s;
    Rigidbody& car = s.box_body("car", {0, 0, 0}, {2, 1, 4});
    car.set_use_gravity(false);
    // The bumper has no body of its own and belongs to the car's. It spans z = 2 to 2.5, flush
    // with the car's front, so the ball coming from z = 4 meets it first.
    GameObject& bumper = s.object("bumper", {0, 0, 2.25f}, 0, &car.game_object());
    bumper.add_component<BoxCollider>().set_size({2, 0.5f, 0.5f});
    vctest::EventProbe& car_events = s.probe(car.game_object());
    vctest::EventProbe& bumper_events = s.probe(bumper);
    Rigidbody& ball = s.sphere_body("ball", {0, 0, 4}, 0.5f);
    ball.set_use_gravity(false);
    ball.set_velocity({0, 0, -5});
    s.step(30);
    // Not exactly one, since the car's object hears about every volume of the compound that is
    // touched. The check at the end asks only that each enter has its exit.
    ASSERT_GE(car_events.count("collision_enter"), 1);
    EXPECT_EQ(car_events.first("collision_enter")->other, "ball");
    EXPECT_EQ(bumper_events.count("collision_enter"), 1) << "the bumper was the part that was hit";
    // Sets the ball far above the car instead of waiting for it to bounce away.
    ball.transform().set_position({0, 20, 0});
    s.step(2);
    EXPECT_EQ(car_events.count("collision_exit"), car_events.count("collision_enter"));
}

TEST(PhysicsLayers, ignored_layer_pairs_pass_through_each_other_and_a_change_of_layer_applies) {
    constexpr int kRagdoll = 10, kEnemy = 9;
    PhysicsScene s;
    s.physics().layers().set_name(kRagdoll, "RagdollLayer");
    s.physics().layers().set_name(kEnemy, "Enemy");
    EXPECT_EQ(s.physics().layers().name_to_layer("RagdollLayer"), kRagdoll);
    // A name that no layer has adds no bit to the mask and does not spoil the others.
    EXPECT_EQ(s.physics().layers().layer_mask({"Enemy", "RagdollLayer", "nope"}),
              layer_bit(kEnemy) | layer_bit(kRagdoll));
    s.physics().layers().ignore_layer_collision(kRagdoll, kEnemy);
    // Asked with the layers the other way round, because ignoring a pair has to hold in both
    // orders.
    EXPECT_TRUE(s.physics().layers().get_ignore_layer_collision(kEnemy, kRagdoll));

    s.box("standing", {0, 0, 0}, {1, 3, 1}, kEnemy);
    Rigidbody& limb = s.sphere_body("limb", {0, 3, 0}, 0.2f, 1.0f, kEnemy);
    s.step(40);
    // The box's top is at 1.5 and the ball's radius is 0.2, so it rests with its centre near 1.7.
    EXPECT_GT(limb.position().y, 1.6f) << "rests on top while both are Enemy";
    // The ball is resting on the box at this moment, so the change has to end a contact that
    // already exists, not just prevent new ones.
    limb.game_object().set_layer(kRagdoll);
    s.step(40);
    EXPECT_LT(limb.position().y, 0.0f) << "falls through once limp";
}

}  // namespace
