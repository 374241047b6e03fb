// The motor and its movement input on the real physics: move normalisation, running forward,
// jumps from the grounded states only, crouching and head room, flight, and the wall ray.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroTestScene.h"
#include "foundation/Pause_functionality.h"
#include "hero/CrossHair.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using P = hero::Player_Tps_Controller;
using foundation::layers::kBuildings;

class MotorTest : public ::testing::Test {
protected:
    explicit MotorTest(std::function<void(vc::Scene&)> extra = {}) : h("hero_test", std::move(extra)) {
        h.run(10);  // settled on the ground
        motor = h.hero_object().get_component<hero::ThirdPersonCharacter>();
        body = h.hero_object().get_component<vc::Rigidbody>();
        animator = h.hero_object().get_component<vc::Animator>();
        capsule = h.hero_object().get_component<vc::CapsuleCollider>();
    }
    vc::Transform& hero() { return h.hero_object().transform(); }
    void face_forward() { hero().set_rotation(vc::kIdentity); }
    vctest::HeroScene h;
    hero::ThirdPersonCharacter* motor = nullptr;
    vc::Rigidbody* body = nullptr;
    vc::Animator* animator = nullptr;
    vc::CapsuleCollider* capsule = nullptr;
};

TEST_F(MotorTest, a_move_longer_than_2_is_cut_to_length_1_and_length_2_is_kept) {
    ASSERT_TRUE(motor->m_IsGrounded);
    struct Case {
        vc::Vec3 move;
        float forward;
        float turn;  // radians
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 2.0f}, 2.0f, 0.0f},                    // running straight ahead
        {{1.2f, 0.0f, 1.6f}, 1.6f, std::atan2(1.2f, 1.6f)},  // exactly 2 while steering: kept
        {{2.0f, 0.0f, 2.0f}, std::sqrt(0.5f), 0.785398f},    // running while steering: length 1
        {{0.0f, 0.0f, 3.0f}, 1.0f, 0.0f},
        {{0.0f, 0.0f, 0.5f}, 0.5f, 0.0f},  // walking is left alone
        {{0.0f, 0.0f, -1.0f}, -1.0f, 3.14159265f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.z);
        face_forward();
        motor->Move(c.move, false, false);
        EXPECT_NEAR(motor->m_ForwardAmount, c.forward, 1e-4f);
        EXPECT_NEAR(motor->m_TurnAmount, c.turn, 1e-4f);
    }
}

TEST_F(MotorTest, running_straight_drives_forward_to_2_and_steering_while_running_to_at_most_1) {
    h.input().set_axis("Vertical", 1.0f);
    h.input().set_button("Run", true);
    h.run(90);
    EXPECT_NEAR(animator->get_float("Forward"), 2.0f, 0.02f);
    const float z_before = hero().position().z;
    h.run(60);
    EXPECT_GT(hero().position().z - z_before, 6.0f);  // 2 x stride speed, a second
    EXPECT_NEAR(std::abs(hero().position().x), 0.0f, 0.05f);

    // The vertical stick means nothing while running: pulling back still runs forward.
    h.input().set_axis("Vertical", -1.0f);
    h.run(30);
    EXPECT_NEAR(animator->get_float("Forward"), 2.0f, 0.05f);

    h.input().set_axis("Horizontal", 1.0f);
    h.run(30);
    EXPECT_LE(animator->get_float("Forward"), 1.0f + 1e-3f);
    EXPECT_LE(motor->m_ForwardAmount, 1.0f + 1e-3f);
}

TEST_F(MotorTest, a_jump_happens_only_from_the_three_grounded_states) {
    struct Case {
        const char* state;
        bool jumps;
    };
    const Case cases[] = {{"Grounded", true},   {"GroundedWithBigGuns", true}, {"GroundedWithShortGuns", true},
                          {"Crouching", false}, {"Airborne", false},           {"Flying", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        hero().set_position(vc::Vec3{0.0f, 0.2f, 0.0f});  // a short drop: landing resets the ground ray
        body->set_velocity(vc::Vec3{0.0f});
        h.run(30);
        ASSERT_TRUE(motor->m_IsGrounded);
        ASSERT_TRUE(animator->play(c.state));
        motor->Move(vc::Vec3{0.0f}, false, true);
        if (c.jumps) {
            EXPECT_FLOAT_EQ(body->velocity().y, h.values.motor.m_JumpPower);
            EXPECT_FALSE(motor->m_IsGrounded);
            EXPECT_FALSE(animator->apply_root_motion);
        } else {
            EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
        }
    }
    // Asking to crouch at the same time cancels the jump.
    h.run(60);
    animator->play("Grounded");
    motor->Move(vc::Vec3{0.0f}, true, true);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(MotorTest, the_jump_button_lifts_the_hero_and_it_lands_again) {
    h.input().set_button("Jump", true);
    h.run(1);
    h.input().set_button("Jump", false);
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        h.run(1);
        highest = std::max(highest, hero().position().y);
    }
    EXPECT_NEAR(highest, 12.0f * 12.0f / (2.0f * 2.0f * 9.81f), 0.3f);  // 12 up against double gravity
    EXPECT_FALSE(animator->get_bool("OnGround"));
    h.run(90);
    EXPECT_TRUE(motor->m_IsGrounded);
    EXPECT_NEAR(hero().position().y, 0.0f, 0.05f);
}

TEST_F(MotorTest, while_paused_the_input_is_ignored_and_no_jump_is_left_pending) {
    Pause_functionality::pause = true;
    h.input().set_button("Jump", true);
    h.input().set_axis("Vertical", 1.0f);
    h.run(2);
    h.input().set_button("Jump", false);
    h.input().set_axis("Vertical", 0.0f);
    EXPECT_FALSE(h.hero_object().get_component<hero::ThirdPersonUserControl>()->m_Jump);
    Pause_functionality::pause = false;
    h.run(30);
    EXPECT_NEAR(hero().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(hero().position().z, 0.0f, 0.05f);
}

TEST_F(MotorTest, a_stopped_clock_moves_nothing_and_the_walk_resumes_with_it) {
    vc::Time& clock = h.world.engine->time();
    h.input().set_axis("Vertical", 1.0f);
    h.run(30);
    clock.set_time_scale(0.0f);
    const vc::Vec3 here = hero().position();
    h.run(60);
    EXPECT_EQ(hero().position(), here);
    clock.set_time_scale(1.0f);
    h.run(30);
    EXPECT_GT(hero().position().z, here.z + 0.3f);
}

class CrouchTest : public MotorTest {
protected:
    CrouchTest()
        : MotorTest([](vc::Scene& s) {
              // 1.2 clear under it: only a crouching hero fits.
              vctest::add_block(s, "LowCeiling", vc::Vec3{0.0f, 1.35f, 20.0f}, vc::Vec3{6.0f, 0.3f, 4.0f}, kBuildings);
              // 1.85 clear: the standing capsule fits, the head-room cast does not.
              vctest::add_block(s, "Lintel", vc::Vec3{0.0f, 2.0f, -20.0f}, vc::Vec3{6.0f, 0.3f, 4.0f}, kBuildings);
          }) {}
};

TEST_F(CrouchTest, crouching_halves_the_capsule_and_a_low_ceiling_keeps_the_hero_down) {
    const float standing = h.values.body.capsule_height;
    h.input().set_key("c", true);
    h.run(3);
    EXPECT_TRUE(motor->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height(), standing / 2.0f);
    EXPECT_FLOAT_EQ(capsule->center().y, standing / 4.0f);
    EXPECT_TRUE(animator->get_bool("Crouch"));

    hero().set_position(vc::Vec3{0.0f, 0.0f, 20.0f});
    h.run(3);
    h.input().set_key("c", false);
    h.run(10);
    EXPECT_TRUE(motor->m_Crouching);  // the ceiling is in the way
    EXPECT_FLOAT_EQ(capsule->height(), standing / 2.0f);
    EXPECT_LT(hero().position().y, 0.1f);

    hero().set_position(vc::Vec3{0.0f, 0.0f, 5.0f});
    h.run(3);
    EXPECT_FALSE(motor->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height(), standing);
    EXPECT_FALSE(animator->get_bool("Crouch"));
}

TEST_F(CrouchTest, too_little_head_room_shows_the_crouch_without_halving_the_capsule) {
    hero().set_position(vc::Vec3{0.0f, 0.0f, -20.0f});
    h.run(3);
    EXPECT_TRUE(motor->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height(), h.values.body.capsule_height);
    EXPECT_TRUE(animator->get_bool("Crouch"));
}

TEST_F(MotorTest, flying_with_no_input_hangs_still_and_level) {
    P::isflying = true;
    body->set_use_gravity(false);  // as the fly button does
    hero().set_position(vc::Vec3{0.0f, 6.0f, 0.0f});
    hero().set_rotation(vc::euler_degrees(15.0f, 40.0f, 5.0f));
    h.run(2);
    const vc::Vec3 hang = hero().position();
    h.run(60);
    EXPECT_LT(vc::distance(hero().position(), hang), 1e-3f);
    EXPECT_LT(vc::length(body->velocity()), 1e-3f);
    EXPECT_NEAR(hero().euler_angles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(hero().euler_angles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(motor->m_IsGrounded);  // a flying hero counts as grounded

    // Forward input flies straight at the aim point, 8 units a second at full stick.
    const vc::Vec3 aim = h.hero().crosshair->transform().position();
    h.input().set_axis("Vertical", 1.0f);
    h.run(30);
    const vc::Vec3 moved = hero().position() - hang;
    EXPECT_GT(vc::length(moved), 2.0f);
    EXPECT_GT(vc::dot(vc::normalized(moved), vc::normalized(aim - hang)), 0.9f);
}

class WallTest : public MotorTest {
protected:
    WallTest()
        : MotorTest([](vc::Scene& s) {
              vctest::add_block(s, "BrickWall", vc::Vec3{0.0f, 5.0f, 0.8f}, vc::Vec3{4.0f, 10.0f, 0.4f}, kBuildings)
                  .set_tag("wall");
              vctest::add_block(s, "Kiosk", vc::Vec3{10.0f, 1.0f, 0.8f}, vc::Vec3{4.0f, 2.0f, 0.4f}, kBuildings);
          }) {}
};

TEST_F(WallTest, the_wall_ray_climbs_a_wall_at_a_unit_a_second_and_logs_what_it_meets) {
    vc::Log& log = h.world.engine->log();
    log.start_capture();
    const float y0 = hero().position().y;
    h.run(1);
    const vc::Quat body_turn = h.hero().SPlayer->transform().local_rotation();
    h.run(1);
    // The body turns -60 degrees about its own x axis on every frame the ray meets the wall.
    EXPECT_NEAR(vc::angle_between(h.hero().SPlayer->transform().local_rotation(), body_turn), 60.0f, 0.1f);
    h.run(58);
    EXPECT_GT(log.count("BrickWall"), 50u);
    EXPECT_FALSE(body->use_gravity());
    EXPECT_NEAR(hero().position().y - y0, 1.0f, 0.15f);

    // Something in front that is not a "wall" is only named in the log.
    log.start_capture();
    hero().set_position(vc::Vec3{10.0f, 0.0f, 0.0f});
    body->set_use_gravity(true);
    h.run(30);
    EXPECT_GT(log.count("Kiosk"), 20u);
    EXPECT_TRUE(body->use_gravity());
    EXPECT_NEAR(hero().position().y, 0.0f, 0.05f);
}

// Walking into a climbable wall and away again: once the wall ray no longer meets the wall the
// hero falls back to the ground, stands, and can jump (it used to hang in the air, airborne).
TEST_F(WallTest, after_climbing_a_little_and_turning_away_the_hero_lands_and_can_jump) {
    h.run(45);
    ASSERT_FALSE(body->use_gravity());
    ASSERT_GT(hero().position().y, 0.5f);
    hero().set_rotation(vc::euler_degrees(0.0f, 180.0f, 0.0f));  // faces away from the wall
    h.run(60);
    EXPECT_TRUE(body->use_gravity());
    EXPECT_TRUE(motor->m_IsGrounded);
    EXPECT_NEAR(hero().position().y, 0.0f, 0.05f);
    EXPECT_TRUE(animator->get_bool("OnGround"));

    h.input().set_button("Jump", true);
    h.run(1);
    h.input().set_button("Jump", false);
    h.run(10);
    EXPECT_GT(hero().position().y, 1.0f);
}

}  // namespace
