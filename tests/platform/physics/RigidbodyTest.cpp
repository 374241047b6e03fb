/*
 * Checks rigid bodies by building small scenes, stepping them a fixed number of times and
 * comparing pose and velocity with values worked out by hand. The cases cover gravity and drag,
 * kinematic motion, forces, contacts, mass properties and sleeping. Exact results are expected
 * where one step decides the outcome, and looser bounds where a body has to settle. Each case
 * builds its own scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/MeshCollider.h"

using namespace vc;
using vctest::PhysicsScene;

namespace {

struct GroundScene : PhysicsScene {
    // Centred half a unit down with a height of 1, so the top face lies at y = 0 and a unit crate
    // at rest has its centre at 0.5.
    BoxCollider& ground = box("ground", {0, -0.5f, 0}, {100, 1, 100});
};

TEST(Rigidbody, dynamic_bodies_fall_and_write_their_pose_back) {
    GroundScene s;
    Rigidbody& body = s.box_body("crate", {0, 5, 0}, {1, 1, 1});
    s.step();
    // One step of exactly the engine's length under gravity.
    EXPECT_NEAR(body.velocity().y, -9.81f * vctest::kStep, 1e-3f);
    EXPECT_LT(body.transform().position().y, 5.0f);
    // Falling 4.5 units takes about 0.96 s, or 48 steps, so 150 steps leave roughly two seconds
    // for the crate to settle.
    s.step(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
}

TEST(Rigidbody, steps_with_the_engine_physics_step_in_slow_motion_too) {
    PhysicsScene s;
    Rigidbody& body = s.sphere_body("ball", {0, 10, 0}, 0.5f);
    body.set_angular_drag(0.0f);
    // The scale shrinks a 0.02 s frame to 0.002 s of game time. The fixed step has to shrink with
    // it, or a full step would come due only about once in ten frames.
    s.world.engine->time().set_time_scale(0.1f);
    s.world.engine->time().set_fixed_delta_time(0.1f * 0.02f);
    s.world.engine->frame(0.02f);  // 0.002 s of game time: one short step
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.002f, 1e-5f);
    s.world.engine->frame(0.02f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.004f, 1e-5f);
}

TEST(Rigidbody, kinematic_and_gravity_switches) {
    GroundScene s;
    Rigidbody& kinematic = s.box_body("kinematic", {-3, 5, 0}, {1, 1, 1});
    kinematic.set_is_kinematic(true);
    Rigidbody& floating = s.box_body("floating", {0, 5, 0}, {1, 1, 1});
    floating.set_use_gravity(false);
    Rigidbody& falling = s.box_body("falling", {3, 5, 0}, {1, 1, 1});
    s.step(20);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 5.0f);
    EXPECT_NEAR(floating.transform().position().y, 5.0f, 1e-4f);
    EXPECT_LT(falling.transform().position().y, 4.5f);
    // Switched back: the kinematic body falls from rest, the floating one takes gravity again.
    kinematic.set_is_kinematic(false);
    floating.set_use_gravity(true);
    s.step(10);
    EXPECT_LT(kinematic.transform().position().y, 4.9f);
    EXPECT_LT(floating.transform().position().y, 4.9f);
    falling.set_is_kinematic(true);
    const float held = falling.transform().position().y;
    s.step(10);
    EXPECT_FLOAT_EQ(falling.transform().position().y, held);
    EXPECT_EQ(falling.velocity(), Vec3(0.0f));
}

TEST(Rigidbody, a_kinematic_body_follows_its_parent_and_pushes_dynamic_ones) {
    GroundScene s;
    GameObject& car = s.object("car", {0, 1, 0});
    Rigidbody& carried = s.box_body("egg", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    carried.set_is_kinematic(true);
    carried.transform().set_parent(&car.transform());
    Rigidbody& ball = s.sphere_body("ball", {3, 2, 0}, 0.25f);
    ball.set_use_gravity(false);
    for (int i = 0; i < 50; ++i) {
        // Only the parent is moved. The egg gets its motion through the hierarchy, and 0.1 units
        // over a 0.02 s step is the 5 units per second expected of its velocity.
        car.transform().translate({0.1f, 0, 0}, Space::World);  // 5 units per second
        s.step();
    }
    EXPECT_NEAR(carried.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(carried.velocity().x, 5.0f, 1e-2f) << "driven, so it has the velocity of its motion";
    EXPECT_GT(ball.transform().position().x, 5.2f) << "pushed ahead of the carried body";
}

TEST(Rigidbody, a_kinematic_body_placed_far_away_arrives_without_speed) {
    PhysicsScene s;
    Rigidbody& body = s.box_body("pooled", {0, 0, 0}, {1, 1, 1});
    body.set_is_kinematic(true);
    s.step();
    // Writing the transform is a placement, so these 500 units must not turn into speed. The
    // move_position call below is a drive instead: 10 units in 0.02 s gives 500 units per second.
    body.transform().set_position({500, 0, 0});  // taken from the pool to a new spot
    s.step();
    EXPECT_NEAR(body.position().x, 500.0f, 1e-3f);
    EXPECT_LT(glm::length(body.velocity()), 1e-3f);
    body.move_position({510, 0, 0});  // driven: the velocity of that motion, however fast
    s.step();
    EXPECT_NEAR(body.velocity().x, 10.0f / vctest::kStep, 1.0f);
}

TEST(Rigidbody, continuous_collision_stops_a_fast_body_at_a_thin_wall) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        PhysicsScene s;
        s.box("wall", {0, 0, 5}, {4, 4, 0.1f});
        Rigidbody& bullet = s.sphere_body("bullet", {0, 0, 0}, 0.05f, 0.1f);
        bullet.set_use_gravity(false);
        bullet.set_continuous(continuous);
        // From 0 the centre would go to 4 and then 8, so a check at the end of each step never
        // sees it touch the wall, which spans 4.95 to 5.05. The discrete run has to pass through;
        // otherwise the continuous run would prove nothing.
        bullet.set_velocity({0, 0, 200});  // 4 units per step
        s.step(5);
        EXPECT_EQ(bullet.position().z < 5.0f, continuous);
    }
}

TEST(Rigidbody, a_body_lands_on_mesh_ground) {
    PhysicsScene s;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The mesh has four vertices, so index 99 is out of range. The two good triangles are wound so
    // that their normals point up.
    mesh->indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};  // the last triangle points nowhere and is dropped
    GameObject& ground = s.object("road", {0, 1, 0});
    ground.transform().set_local_scale({2, 1, 2});
    ground.add_component<MeshCollider>().set_mesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({15, 5, 15}, -kUp, hit));  // inside the scaled mesh only
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    Rigidbody& crate = s.box_body("crate", {0, 4, 0}, {1, 1, 1});
    s.step(100);
    EXPECT_NEAR(crate.position().y, 1.5f, 0.05f);
}

TEST(Rigidbody, placing_a_dynamic_body_by_its_transform_moves_it) {
    GroundScene s;
    Rigidbody& body = s.box_body("crate", {0, 0.5f, 0}, {1, 1, 1});
    s.step(5);
    // The new place has to win over the simulated pose. The step then adds one step of fall from
    // rest, about 0.004 units, hence the narrow band below 3.
    body.transform().set_position({10, 3, 0});
    s.step();
    EXPECT_NEAR(body.position().x, 10.0f, 1e-4f);
    EXPECT_LT(body.position().y, 3.0f);
    EXPECT_GT(body.position().y, 2.9f);
}

TEST(Rigidbody, forces_by_mode) {
    struct Case {
        ForceMode mode;
        float expected_speed;  // after one step, mass 2, push of 10 along x
    };
    // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the
    // step: 0.1, 0.2, 5 and 10 units per second in order.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * vctest::kStep},
        {ForceMode::Acceleration, 10.0f * vctest::kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsScene s;
        Rigidbody& body = s.sphere_body("ball", {0, 0, 0}, 0.5f, 2.0f);
        body.set_use_gravity(false);
        body.set_angular_drag(0.0f);
        body.add_force({10, 0, 0}, c.mode);
        s.step();
        EXPECT_NEAR(body.velocity().x, c.expected_speed, 1e-4f);
        s.step();
        EXPECT_NEAR(body.velocity().x, c.expected_speed, 1e-4f) << "applied once";
    }
}

TEST(Rigidbody, explosion_pushes_near_bodies_harder_and_far_ones_not_at_all) {
    PhysicsScene s;
    Rigidbody& near = s.sphere_body("near", {1, 0, 0}, 0.25f);
    Rigidbody& mid = s.sphere_body("mid", {0, 0, -3}, 0.25f);
    Rigidbody& far = s.sphere_body("far", {0, 0, 6}, 0.25f);
    for (Rigidbody* b : {&near, &mid, &far}) {
        b->set_use_gravity(false);
        // The push falls off linearly with the distance to the body's centre: 80 at 1 unit and 40
        // at 3 for a radius of 5. At 6 units the body is outside and must stay at exactly zero.
        // With a mass of 1 the impulse equals the speed.
        b->add_explosion_force(100.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    }
    s.step();
    EXPECT_NEAR(near.velocity().x, 100.0f * (1.0f - 1.0f / 5.0f), 1e-2f);
    EXPECT_NEAR(mid.velocity().z, -100.0f * (1.0f - 3.0f / 5.0f), 1e-2f);
    EXPECT_EQ(far.velocity(), Vec3(0.0f));
    // The upwards modifier lifts the push.
    Rigidbody& lifted = s.sphere_body("lifted", {2, 0, 0}, 0.25f);
    lifted.set_use_gravity(false);
    // Strength still comes from the true distance, 100 × (1 − 2/5) = 60, and the modifier only
    // turns the direction. Measured from a point 2 lower, the distance would be about 2.83 and the
    // speed about 43.
    lifted.add_explosion_force(100.0f, {0, 0, 0}, 5.0f, 2.0f, ForceMode::VelocityChange);
    s.step();
    EXPECT_GT(lifted.velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(lifted.velocity()), 60.0f, 1e-2f);
}

TEST(Rigidbody, frozen_rotation_holds_when_hit_off_centre) {
    GroundScene s;
    Rigidbody& hero = s.box_body("hero", {0, 1, 0}, {0.5f, 2, 0.5f}, 70.0f);
    hero.set_freeze_rotation(true);
    Rigidbody& free = s.box_body("free", {4, 1, 0}, {0.5f, 2, 0.5f}, 70.0f);
    // The push lands 0.9 above the centre, just under the top of a box 2 high, so it tips a body
    // that is free to turn. 300 / 70 also gives about 4.3 units per second forward.
    for (Rigidbody* b : {&hero, &free})
        b->add_force_at_position({0, 0, 300}, b->position() + Vec3(0, 0.9f, 0), ForceMode::Impulse);
    s.step(30);
    EXPECT_LT(angle_between(hero.transform().rotation(), kIdentity), 0.01f);
    EXPECT_GT(angle_between(free.transform().rotation(), kIdentity), 5.0f);
    EXPECT_GT(hero.transform().position().z, 0.5f) << "still pushed along";
}

TEST(Rigidbody, volumes_of_children_move_with_the_body_and_set_its_centre_of_mass) {
    GroundScene s;
    GameObject& car = s.object("car", {0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        // Equal parts at -1 and 1 balance around the car's origin, which is why the centre of mass
        // is expected at zero. They carry no body of their own, so they count toward the car's.
        GameObject& part = s.object("part", {x, 3, 0}, 0, &car);
        part.add_component<BoxCollider>().set_size({1, 1, 1});
    }
    Rigidbody& body = car.add_component<Rigidbody>();
    EXPECT_NEAR(glm::length(body.center_of_mass()), 0.0f, 1e-4f);
    s.step(120);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(car.transform().child(1).position().x, 1.0f, 0.05f);
    body.set_center_of_mass({0, -1, 0});
    EXPECT_NEAR(body.world_center_of_mass().y, car.transform().position().y - 1.0f, 1e-3f);
}

TEST(Rigidbody, two_volumes_bounce_with_the_average_of_their_bounciness) {
    struct Case {
        float ball, ground, min_rebound, max_rebound;  // rebound height after a 5-unit drop
    };
    // Speed after the bounce scales with the averaged bounciness and height with its square: 0.8
    // on 0 gives 0.4² × 5 = 0.8 units, 0.8 on 0.8 gives 0.64 × 5 = 3.2. The ranges leave room for
    // step error.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, 0.05f}, {0.8f, 0.0f, 0.5f, 1.2f}, {0.8f, 0.8f, 2.5f, 3.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball << " on " << c.ground);
        GroundScene s;
        s.ground.set_bounciness(c.ground);
        Rigidbody& ball = s.sphere_body("ball", {0, 5.5f, 0}, 0.5f);
        ball.game_object().get_component<SphereCollider>()->set_bounciness(c.ball);
        float rebound = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            s.step();
            // Height counts only once the ball moves up, or the starting height would be taken as
            // the rebound. A ball that never bounces leaves the rebound at 0.
            if (ball.velocity().y > 0.5f) landed = true;
            if (landed) rebound = std::max(rebound, ball.position().y - 0.5f);
        }
        EXPECT_GE(rebound, c.min_rebound);
        EXPECT_LE(rebound, c.max_rebound);
    }
}

TEST(Rigidbody, drag_slows_a_body_down) {
    PhysicsScene s;
    Rigidbody& body = s.sphere_body("ball", {0, 0, 0}, 0.5f);
    body.set_use_gravity(false);
    body.set_drag(1.0f);
    body.set_velocity({10, 0, 0});
    s.step(50);  // one second: v × (1 / (1 + 0.02))^50
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST(Rigidbody, switched_off_bodies_leave_the_world) {
    GroundScene s;
    Rigidbody& body = s.box_body("crate", {0, 5, 0}, {1, 1, 1});
    s.step();
    EXPECT_EQ(s.physics().body_count(), 1u);
    body.game_object().set_active(false);
    // Deactivating must take effect without a step, so the ray straight down through the crate's
    // place reaches the ground. The ground has no body and is not counted.
    EXPECT_EQ(s.physics().body_count(), 0u);
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 10, 0}, -kUp, hit));
    EXPECT_EQ(hit.game_object->name(), "ground");
    body.game_object().set_active(true);
    s.step();
    EXPECT_EQ(s.physics().body_count(), 1u);
    s.scene().destroy(body.game_object());
    s.step(2);
    EXPECT_EQ(s.physics().body_count(), 0u);
}

}  // namespace

TEST(Rigidbody, setting_values_a_resting_body_already_has_leaves_it_asleep) {
    GroundScene s;
    GameObject& o = s.object("walker", {0, 0.05f, 0});
    auto& capsule = o.add_component<CapsuleCollider>();
    capsule.set_height(1.8f);
    capsule.set_radius(0.3f);
    capsule.set_center({0, 0.9f, 0});
    auto& body = o.add_component<Rigidbody>();
    body.set_mass(60.0f);
    body.set_freeze_rotation(true);
    s.step(200);
    ASSERT_TRUE(body.is_sleeping());
    // What a character's brain and motor write every frame while it stands.
    for (int i = 0; i < 120; ++i) {
        capsule.set_height(1.8f);
        capsule.set_center({0, 0.9f, 0});
        capsule.set_radius(0.3f);
        capsule.set_direction(CapsuleCollider::kYAxis);
        body.set_freeze_rotation(true);
        body.set_use_gravity(true);
        body.set_mass(60.0f);
        body.set_drag(0.0f);
        capsule.set_friction(capsule.friction());
        body.set_velocity(body.velocity());
        body.set_angular_velocity(vc::Vec3{0.0f});
        s.step();
    }
    EXPECT_TRUE(body.is_sleeping());
    EXPECT_EQ(s.physics().awake_body_count(), 0u);
    // A real change still reaches the world at once and wakes the body.
    capsule.set_height(1.0f);
    capsule.set_center({0, 0.5f, 0});
    // No step lies between the change and this ray. The capsule's top dropped from 1.8 to 1.0, so
    // a ray at 1.5 would hit only if the old shape were still there.
    EXPECT_FALSE(s.physics().raycast({-5, 1.5f, 0}, {1, 0, 0}, 10.0f));
    EXPECT_FALSE(body.is_sleeping());
}
