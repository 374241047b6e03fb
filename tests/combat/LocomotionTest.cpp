// Character locomotion: how a velocity becomes animation parameters.
#include <gtest/gtest.h>

#include "CombatTestWorld.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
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

// Characters walk on and off the pavement under their agents, as a fighter walks from the
// pavement over the road to the hero: they stay on the ground they walk on, so the hero can
// still reach them, and their bodies gather no fall speed on the way.
TEST(Locomotion, CharactersStayOnTheGroundOverAKerb) {
    constexpr float kKerb = 0.15f;
    const vc::Vec3 slab_centre{-30.0f, kKerb * 0.5f, 30.0f};
    auto ground_at = [&](const vc::Vec3& p) {
        return std::abs(p.x - slab_centre.x) < 5.0f && std::abs(p.z - slab_centre.z) < 5.0f ? kKerb : 0.0f;
    };
    const vc::Vec3 on_slab = slab_centre + vc::Vec3{2.0f, kKerb * 0.5f, 0.0f};
    const vc::Vec3 on_road = slab_centre + vc::Vec3{2.0f, -kKerb * 0.5f, 14.0f};
    const struct {
        const char* kind;
        vc::Vec3 from, to;
    } walks[] = {{"gangster", on_slab, on_road},
                 {"gangster", on_road, on_slab},
                 {"police", on_slab, on_road},
                 {"army", on_slab, on_road}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(std::string(walk.kind) + (walk.from.y > 0.0f ? " off the kerb" : " onto the kerb"));
        CombatWorld w;
        // A pavement slab on the ground, with the city's surface settings: the surface spans the
        // kerb as one slope a few centimetres off both tops.
        vc::GameObject& slab = w.scene().create_object("Block");
        slab.set_layer(foundation::layers::kGround);
        slab.transform().set_position(slab_centre);
        slab.add_component<vc::BoxCollider>().set_size({10.0f, kKerb, 10.0f});
        auto& nav = w.scene().system<vc::NavigationWorld>();
        nav.settings.cell_size = 0.4f;
        nav.extra_geometry().add_box(slab_centre, {5.0f, kKerb * 0.5f, 5.0f});
        ASSERT_TRUE(nav.build());

        Character c = w.make(walk.kind, walk.from, true);
        w.place(c, walk.from);
        w.run(30);
        w.hero->transform().set_position(walk.to);
        c.brain->target = w.hero;
        c.brain->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        float lowest = 1.0f, fastest_fall = 0.0f, worst_off_ground = 0.0f;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            w.run(1);
            const vc::Vec3 p = c.object->transform().position();
            lowest = std::min(lowest, p.y);
            fastest_fall = std::min(fastest_fall, c.body()->velocity().y);
            // Away from the kerb's edge, where the capsule's round foot rides over it.
            if (std::abs(std::abs(p.z - slab_centre.z) - 5.0f) > 0.6f)
                worst_off_ground = std::max(worst_off_ground, std::abs(p.y - ground_at(p)));
        }
        const vc::Vec3 end = c.object->transform().position();
        EXPECT_EQ(ground_at(end), ground_at(walk.to)) << "it crossed the kerb";
        EXPECT_LT(vc::distance(end, walk.to), 7.0f) << "towards the hero (those with guns stop to shoot)";
        EXPECT_GT(lowest, -0.02f);
        EXPECT_GT(fastest_fall, -3.0f);
        EXPECT_LT(worst_off_ground, 0.01f);
    }
}
