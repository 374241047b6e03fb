/*
 * Links boxes with joints, steps the world and compares where the two sides of a link ended up. A
 * joint given no connected body holds its own body to the world, otherwise it ties it to the other
 * body. Anchors are in the local space of the joint's own body.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/Joint.h"

using namespace vc;
using vctest::PhysicsScene;

namespace {

// A limp arm: an upper arm held at the shoulder by the world, a forearm linked at the elbow.
struct Arm : PhysicsScene {
    // Each limb is 1 long. The upper one spans x = 0 to 1 and the lower one 1 to 2, so local -0.5
    // is the shoulder at x = 0 and the elbow at x = 1.
    Rigidbody& upper = box_body("upper", {0.5f, 5, 0}, {1, 0.2f, 0.2f});
    Rigidbody& lower = box_body("lower", {1.5f, 5, 0}, {1, 0.2f, 0.2f});
    Joint& shoulder = upper.game_object().add_component<Joint>();
    Joint& elbow = lower.game_object().add_component<Joint>();
    Arm() {
        shoulder.set_anchor({-0.5f, 0, 0});
        shoulder.set_limits(90, 90, 30);
        elbow.set_anchor({-0.5f, 0, 0});
        elbow.set_connected_body(&upper);
    }
    // The elbow as each limb sees it. The distance between the two results is how far the link has
    // been pulled open.
    Vec3 elbow_on_upper() { return upper.transform().transform_point({0.5f, 0, 0}); }
    Vec3 elbow_on_lower() { return lower.transform().transform_point({-0.5f, 0, 0}); }
};

TEST(Joint, limbs_hang_together_from_their_anchor) {
    Arm arm;
    arm.step(150);
    ASSERT_TRUE(arm.shoulder.linked());
    ASSERT_TRUE(arm.elbow.linked());
    EXPECT_NEAR(distance(arm.upper.transform().transform_point({-0.5f, 0, 0}), {0, 5, 0}), 0.0f, 0.03f);
    EXPECT_NEAR(distance(arm.elbow_on_upper(), arm.elbow_on_lower()), 0.0f, 0.03f);
    EXPECT_LT(arm.lower.position().y, 4.6f) << "swung down under gravity";
}

TEST(Joint, a_link_survives_kinematic_switches_and_keeps_its_rest_pose) {
    Arm arm;
    arm.upper.set_is_kinematic(true);
    arm.lower.set_is_kinematic(true);
    arm.step(5);
    EXPECT_FALSE(arm.elbow.linked()) << "two kinematic bodies need no link";
    // The animation moves both limbs elsewhere; the ragdoll then goes limp.
    arm.upper.transform().set_position({0.5f, 8, 0});
    // Both limbs move up by the same 3 units, so the elbow points still meet when the link is made
    // again.
    arm.lower.transform().set_position({1.5f, 8, 0});
    arm.step();
    arm.lower.set_is_kinematic(false);
    arm.step(100);
    EXPECT_TRUE(arm.elbow.linked());
    EXPECT_NEAR(distance(arm.elbow_on_upper(), arm.elbow_on_lower()), 0.0f, 0.03f);
    EXPECT_NEAR(arm.upper.position().y, 8.0f, 1e-4f) << "the kinematic upper arm holds the forearm";
    // Switching the object off drops the link at once, while switching it on needs a step before
    // the link is back.
    arm.lower.game_object().set_active(false);
    EXPECT_FALSE(arm.elbow.linked());
    arm.lower.game_object().set_active(true);
    arm.step();
    EXPECT_TRUE(arm.elbow.linked());
}

TEST(Joint, linked_bodies_do_not_push_each_other_apart) {
    PhysicsScene s;
    Rigidbody& a = s.box_body("a", {0, 0, 0}, {1, 1, 1});
    Rigidbody& b = s.box_body("b", {0.5f, 0, 0}, {1, 1, 1});  // overlapping by half
    // With gravity off and one body kinematic, only a push between the overlapping boxes could
    // move the other, towards x = 1 where they would just touch.
    for (Rigidbody* r : {&a, &b}) r->set_use_gravity(false);
    a.set_is_kinematic(true);
    Joint& j = b.game_object().add_component<Joint>();
    j.set_connected_body(&a);
    j.set_limits(0, 0, 0);
    s.step(30);
    EXPECT_NEAR(b.position().x, 0.5f, 0.02f);
}

}  // namespace
