// The one motor under the hero and the city characters, each driven as the game drives it (the
// hero's movement input each physics step, a character's brain each frame): the same jump and
// the same fall feel the same airborne pull, gravity times the multiplier whatever the body
// weighs and whatever the frame rate; a step asks the physics world two questions; and both walk
// and run up a kerb lower than the step height, and are stopped by a higher one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "combat/CombatTestWorld.h"
#include "hero/HeroTestScene.h"
#include "hero/ThirdPersonCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// A character with its motor, body and a way to run frames as the game would drive it.
struct Walker {
    std::shared_ptr<void> world;
    foundation::CharacterMotor* motor = nullptr;
    vc::Rigidbody* body = nullptr;
    vc::PhysicsWorld* physics = nullptr;
    vc::Scene* scene = nullptr;
    std::function<void(float dt)> frame;  // one frame of the given length
    std::function<void(bool run)> walk;   // from now on it walks (or runs) towards +z
};

Walker hero_walker() {
    auto h = std::make_shared<vctest::HeroScene>();
    h->run(10);
    Walker w;
    w.motor = h->hero_object().get_component<hero::ThirdPersonCharacter>();
    w.body = h->hero_object().get_component<vc::Rigidbody>();
    w.physics = &h->world.scene().system<vc::PhysicsWorld>();
    vctest::HeroScene* raw = h.get();
    w.scene = &h->world.scene();
    w.frame = [raw](float dt) { raw->world.run(1, dt); };  // its movement input calls Move each step
    w.walk = [raw](bool run) {
        raw->input().set_axis("Vertical", 1.0f);
        raw->input().set_button("Run", run);
    };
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
    w.scene = &cw->scene();
    combattest::CombatWorld* raw = cw.get();
    foundation::CharacterMotor* motor = c.brain;
    auto move = std::make_shared<vc::Vec3>(0.0f);
    w.frame = [raw, motor, move](float dt) {
        motor->Move(*move, false, false);  // once a frame, as the brain's late update does
        raw->world.run(1, dt);
    };
    // The brain's wandering and fleeing speeds.
    w.walk = [move](bool run) { *move = vc::Vec3{0.0f, 0.0f, run ? 1.5f : 0.5f}; };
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

// A kerb (the raised pavement of a block) of `height` whose face crosses the walker's way 3 units
// ahead, turned `yaw` degrees from square on. Returns the direction out of its face.
vc::Vec3 add_kerb(vc::Scene& s, float height, float yaw) {
    const float r = yaw * 3.14159265f / 180.0f;
    const vc::Vec3 into{std::sin(r), 0.0f, std::cos(r)};
    vc::GameObject& o = s.create_object("Kerb");
    o.set_layer(foundation::layers::kGround);
    o.transform().set_position(vc::Vec3{0.0f, height * 0.5f, 3.0f} + into * 20.0f);
    o.transform().set_rotation(vc::euler_degrees(0.0f, yaw, 0.0f));
    o.add_component<vc::BoxCollider>().set_size(vc::Vec3{200.0f, height, 40.0f});
    return -into;
}

// The body once stood still at a kerb, the stick held forward: its capsule met the edge with its
// rounded bottom, and friction held it there.
TEST_P(CharacterMotorTest, walking_or_running_into_a_kerb_steps_up_onto_it_unless_it_is_higher_than_the_step) {
    const Case& c = GetParam();
    struct Kerb {
        float height;
        bool run;
        float yaw;
    };
    const Kerb kerbs[] = {
        {0.15f, false, 0.0f}, {0.15f, true, 0.0f},  {0.15f, false, 40.0f}, {0.1f, false, 0.0f},
        {0.25f, false, 0.0f}, {0.25f, true, 0.0f},  {0.25f, true, 40.0f},  {0.4f, false, 0.0f},
        {0.4f, true, 0.0f},   {0.4f, false, 40.0f}, {0.4f, true, 40.0f},
    };
    for (const Kerb& k : kerbs) {
        SCOPED_TRACE(testing::Message() << k.height << " high, " << (k.run ? "running" : "walking") << ", " << k.yaw
                                        << " degrees");
        Walker w = c.make();
        w.motor->tuning().m_StepHeight = foundation::MotorTuning{}.m_StepHeight;  // the default: 0.3
        ASSERT_FLOAT_EQ(w.motor->tuning().m_StepHeight, 0.3f);
        const vc::Vec3 out = add_kerb(*w.scene, k.height, k.yaw);
        const bool steps = k.height < w.motor->tuning().m_StepHeight;
        w.walk(k.run);
        float highest = 0.0f;
        for (int i = 0; i < static_cast<int>(6.0f / c.dt); ++i) {
            w.frame(c.dt);
            highest = std::max(highest, w.motor->transform().position().y);
        }
        const vc::Vec3 at = w.motor->transform().position();
        const float past_face = -vc::dot(at - vc::Vec3{0.0f, 0.0f, 3.0f}, out);
        if (steps) {
            EXPECT_TRUE(w.motor->m_IsGrounded);
            EXPECT_NEAR(at.y, k.height, 0.01f);
            EXPECT_GT(past_face, 1.0f) << "it went on along the pavement";
            EXPECT_LT(highest, k.height + 0.05f) << "it stepped up, it was not thrown";
        } else {
            EXPECT_LT(highest, 0.05f);
            EXPECT_LT(past_face, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeroAndCharacter, CharacterMotorTest,
                         ::testing::Values(Case{"hero", hero_walker, 1.0f / 60.0f},
                                           Case{"hero_at_30_fps", hero_walker, 1.0f / 30.0f},
                                           Case{"character", character_walker, 1.0f / 60.0f},
                                           Case{"character_at_30_fps", character_walker, 1.0f / 30.0f},
                                           Case{"character_at_144_fps", character_walker, 1.0f / 144.0f}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
