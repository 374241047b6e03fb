// The one motor under the hero and the city characters, each driven as the game drives it (the
// hero's movement input each physics step, a character's brain each frame): the same jump and
// the same fall feel the same airborne pull, gravity times the multiplier whatever the body
// weighs and whatever the frame rate; and a step asks the physics world two questions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "combat/CombatTestWorld.h"
#include "hero/HeroTestScene.h"
#include "hero/ThirdPersonCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A character with its motor, body and a way to run frames as the game would drive it.
struct Walker {
    std::shared_ptr<void> world;
    foundation::CharacterMotor* motor = nullptr;
    vc::Rigidbody* body = nullptr;
    vc::PhysicsWorld* physics = nullptr;
    std::function<void(float dt)> frame;  // one frame of the given length
};

Walker hero_walker() {
    auto h = std::make_shared<vctest::HeroScene>();
    h->run(10);
    Walker w;
    w.motor = h->hero_object().get_component<hero::ThirdPersonCharacter>();
    w.body = h->hero_object().get_component<vc::Rigidbody>();
    w.physics = &h->world.scene().system<vc::PhysicsWorld>();
    vctest::HeroScene* raw = h.get();
    w.frame = [raw](float dt) { raw->world.run(1, dt); };  // its movement input calls Move each step
    w.world = h;
    return w;
}

Walker character_walker() {
    auto cw = std::make_shared<combattest::CombatWorld>();
    combattest::Character c = cw->spawn("civilian", {0.0f, 0.0f, 0.0f});
    c.brain->mission_enemy = true;  // its own brain stands still; the test moves it
    c.agent()->set_enabled(false);  // or the agent would keep the feet on the surface
    cw->run(10);
    Walker w;
    w.motor = c.brain;
    w.body = c.body();
    w.physics = &cw->scene().system<vc::PhysicsWorld>();
    combattest::CombatWorld* raw = cw.get();
    foundation::CharacterMotor* motor = c.brain;
    w.frame = [raw, motor](float dt) {
        motor->Move(vc::Vec3{0.0f}, false, false);  // once a frame, as the brain's late update does
        raw->world.run(1, dt);
    };
    w.world = cw;
    return w;
}

struct Case {
    const char* name;
    std::function<Walker()> make;
    float dt;
};

class CharacterMotorTest : public ::testing::TestWithParam<Case> {};

// Vertical acceleration while airborne, from the vertical speed across `frames` frames.
float airborne_pull(Walker& w, float dt, int frames) {
    const float v0 = w.body->velocity().y;
    for (int i = 0; i < frames; ++i) w.frame(dt);
    return (w.body->velocity().y - v0) / (static_cast<float>(frames) * dt);
}

TEST_P(CharacterMotorTest, a_jump_and_a_fall_are_pulled_down_by_gravity_times_the_multiplier) {
    const Case& c = GetParam();
    Walker w = c.make();
    const float g = -w.physics->gravity().y;
    const float pull = g * w.motor->tuning().m_GravityMultiplier;
    for (int i = 0; i < 5; ++i) w.frame(c.dt);
    ASSERT_TRUE(w.motor->m_IsGrounded);

    // The jump: straight up at the jump power, then the double pull on the way up and down.
    auto* animator = w.motor->game_object().get_component<vc::Animator>();
    ASSERT_TRUE(animator->play("Grounded", 0));
    w.motor->Move(vc::Vec3{0.0f}, false, true);
    EXPECT_FLOAT_EQ(w.body->velocity().y, w.motor->tuning().m_JumpPower);
    const float start = w.motor->transform().position().y;
    float highest = start;
    const int up = static_cast<int>(0.8f * w.motor->tuning().m_JumpPower / pull / c.dt);
    const float rising = airborne_pull(w, c.dt, up);
    EXPECT_NEAR(rising, -pull, 0.05f * pull);
    for (int i = 0; i < static_cast<int>(3.0f / c.dt); ++i) {
        w.frame(c.dt);
        highest = std::max(highest, w.motor->transform().position().y);
    }
    const float v = w.motor->tuning().m_JumpPower;
    EXPECT_NEAR(highest - start, v * v / (2.0f * pull), 0.1f * v * v / (2.0f * pull));
    EXPECT_TRUE(w.motor->m_IsGrounded);

    // The fall: let go 4 units up.
    w.body->transform().set_position(vc::Vec3{0.0f, 4.0f, 0.0f});
    w.body->set_velocity(vc::Vec3{0.0f});
    w.frame(c.dt);
    EXPECT_FALSE(w.motor->m_IsGrounded);
    EXPECT_NEAR(airborne_pull(w, c.dt, static_cast<int>(0.3f / c.dt)), -pull, 0.05f * pull);
    for (int i = 0; i < static_cast<int>(2.0f / c.dt); ++i) w.frame(c.dt);
    EXPECT_TRUE(w.motor->m_IsGrounded);
    EXPECT_NEAR(w.motor->transform().position().y, 0.0f, 0.05f);
}

TEST_P(CharacterMotorTest, a_step_asks_for_the_ground_and_the_head_room_once_each) {
    const Case& c = GetParam();
    Walker w = c.make();
    const std::uint64_t before = w.physics->query_count();
    w.motor->Move(vc::Vec3{0.0f, 0.0f, 1.0f}, false, false);
    EXPECT_EQ(w.physics->query_count() - before, 2u);
    EXPECT_TRUE(w.motor->m_IsGrounded) << "its own body is not taken for ground";
    EXPECT_FALSE(w.motor->m_Crouching) << "its own body is not taken for a ceiling";
}

INSTANTIATE_TEST_SUITE_P(HeroAndCharacter, CharacterMotorTest,
                         ::testing::Values(Case{"hero", hero_walker, 1.0f / 60.0f},
                                           Case{"hero_at_30_fps", hero_walker, 1.0f / 30.0f},
                                           Case{"character", character_walker, 1.0f / 60.0f},
                                           Case{"character_at_30_fps", character_walker, 1.0f / 30.0f}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
