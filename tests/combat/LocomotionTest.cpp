// Character locomotion: how a velocity becomes animation parameters.
#include <gtest/gtest.h>

#include "CombatTestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

using combattest::Character;
using combattest::CombatWorld;

namespace {

// A standing civilian facing +Z whose brain stays out of the way.
Character standing(CombatWorld& w, const vc::Vec3& at = {0.0f, 0.0f, 0.0f}) {
    Character c = w.spawn("civilian", at);
    c.brain->mission_enemy = true;  // stands still in Wander
    c.object->transform().set_rotation(vc::kIdentity);
    w.run(5);
    return c;
}

}  // namespace

TEST(Locomotion, MovesLongerThanTwoAreNormalisedOthersKept) {
    struct Case {
        float length;
        float forward;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.0f, 2.0f}, {3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CombatWorld w;
        Character ch = standing(w);
        ch.object->transform().set_rotation(vc::kIdentity);
        ch.brain->Move({0.0f, 0.0f, c.length}, false, false);
        EXPECT_TRUE(ch.brain->m_IsGrounded);
        EXPECT_NEAR(ch.brain->m_ForwardAmount, c.forward, 1e-4f);
        EXPECT_NEAR(ch.brain->m_TurnAmount, 0.0f, 1e-4f);
    }
}

TEST(Locomotion, MoveIsTakenInTheCharactersOwnFrame) {
    CombatWorld w;
    Character ch = standing(w);
    ch.object->transform().set_rotation(vc::kIdentity);
    ch.brain->Move({1.0f, 0.0f, 0.0f}, false, false);  // to its right
    EXPECT_NEAR(ch.brain->m_TurnAmount, glm::half_pi<float>(), 1e-3f);
    EXPECT_NEAR(ch.brain->m_ForwardAmount, 0.0f, 1e-3f);
}

TEST(Locomotion, GroundProbeIsNeverShorterThanATenth) {
    CombatWorld w;
    Character ch = standing(w);
    // Sunk 0.02 into the floor and held there: a 0.1 probe from 0.1 above the feet reaches the
    // floor, a 0.05 one would not.
    ch.body()->set_is_kinematic(true);
    ch.agent()->set_enabled(false);  // or it would put the feet back on the surface
    ch.object->transform().set_position({0.0f, -0.02f, 0.0f});
    w.run(1);
    ch.brain->TP_character_ai.m_GroundCheckDistance = 0.05f;
    ch.brain->Move({0.0f, 0.0f, 0.0f}, false, false);
    EXPECT_FLOAT_EQ(ch.brain->TP_character_ai.m_GroundCheckDistance, 0.1f);
    EXPECT_TRUE(ch.brain->m_IsGrounded);
}

TEST(Locomotion, PlaybackSpeedFollowsTheMultiplierOnlyWhileMoving) {
    CombatWorld w;
    Character ch = standing(w);
    ch.brain->TP_character_ai.m_AnimSpeedMultiplier = 1.7f;
    ch.brain->Move({0.0f, 0.0f, 0.5f}, false, false);
    EXPECT_FLOAT_EQ(ch.anim()->speed, 1.7f);
    ch.brain->Move({0.0f, 0.0f, 0.0f}, false, false);
    EXPECT_FLOAT_EQ(ch.anim()->speed, 1.0f);
}

TEST(Locomotion, AirborneKeepsJumpLegAndTakesNoRootMotion) {
    CombatWorld w;
    Character ch = standing(w);
    ch.brain->Move({0.0f, 0.0f, 1.0f}, false, false);
    w.run(1);
    const float leg = ch.anim()->get_float("JumpLeg");
    ch.object->transform().set_position({0.0f, 6.0f, 0.0f});  // far above the ground
    ch.brain->Move({0.0f, 0.0f, 1.0f}, false, false);
    EXPECT_FALSE(ch.brain->m_IsGrounded);
    EXPECT_FALSE(ch.anim()->get_bool("OnGround"));
    EXPECT_FLOAT_EQ(ch.anim()->get_float("JumpLeg"), leg);
    EXPECT_FALSE(ch.brain->apply_root_motion);
}

// A character standing still on its agent rests: its body falls asleep instead of being placed
// (and woken) again every frame at the spot it already stands on, and wakes to walk.
TEST(Locomotion, AStandingCharactersBodyFallsAsleepAndWakesToWalk) {
    CombatWorld w;
    Character a = standing(w, {-10.0f, 0.0f, 20.0f});
    Character b = standing(w, {10.0f, 0.0f, 20.0f});
    w.run_seconds(6.0f);
    EXPECT_TRUE(a.body()->is_sleeping());
    EXPECT_TRUE(b.body()->is_sleeping());

    vc::GameObject& loop = w.loop({{-10.0f, 0.0f, 20.0f}, {-10.0f, 0.0f, 30.0f}, {-8.0f, 0.0f, 30.0f}});
    a.brain->mission_enemy = false;
    a.brain->path_ref = &loop.transform();
    a.object->set_active(false);
    w.place(a, {-10.0f, 0.0f, 20.0f}, &loop, 0);
    w.run_seconds(2.0f);
    EXPECT_FALSE(a.body()->is_sleeping());
    EXPECT_GT(a.object->transform().position().z, 20.5f);
}
