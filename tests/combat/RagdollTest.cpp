// Going limp, getting up, and what fast bodies do to characters and to the hero.
#include <gtest/gtest.h>

#include "CombatTestWorld.h"
#include "combat/CombatHooks.h"
#include "combat/Population_Shared.h"
#include "combat/RagDoll.h"
#include "content/characters/CharacterPrefabs.h"
#include "foundation/GameLayers.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using combat::RagdollHelper;
using State = combat::RagdollHelper::RagdollState;
using combattest::Character;
using combattest::CombatWorld;

namespace {

// The path is part of the rig's contract: the result is dereferenced unchecked, so a template
// without Rig/Hips cannot be used with these tests.
vc::Transform& hips(const Character& c) {
    return *c.object->transform().find("Rig/Hips");
}

// A fast body of some tag, moving along +X at `speed`, for contact rules.
vc::GameObject& fast_body(CombatWorld& w, const std::string& tag, float speed, const vc::Vec3& at = {-30, 1, 0}) {
    vc::Scene::BuildScope scope(w.scene());
    vc::GameObject& o = w.scene().create_object(tag);
    // The tag doubles as the object's name. With the default position the body is 30 units from a
    // character at the origin, so at the moment of the call it touches nothing there.
    o.set_tag(tag);
    o.transform().set_position(at);
    auto& body = o.add_component<vc::Rigidbody>();
    // Gravity is off so the velocity set below stays level along X instead of turning into a fall.
    body.set_use_gravity(false);
    body.set_mass(1500.0f);
    o.add_component<vc::BoxCollider>().set_size({1.8f, 1.2f, 4.0f});
    body.set_velocity({speed, 0.0f, 0.0f});
    return o;
}

// Passes a contact straight to the ragdoll's handler without a physics step, so effects can be
// checked before a frame has run. The speed is not passed separately; it is carried by the other
// object's body.
void hit(Character& c, vc::GameObject& other) {
    vc::Collision collision;
    collision.collider = other.get_component<vc::Collider>();
    collision.rigidbody = other.get_component<vc::Rigidbody>();
    collision.game_object = &other;
    collision.this_collider = c.capsule();
    c.ragdoll->on_collision_enter(collision);
}

}  // namespace

TEST(Ragdoll, GoesLimpOnlyFromAnimated) {
    CombatWorld w;
    Character c = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    // Limbs and their colliders must exist, or the loops over them would pass without checking
    // anything.
    ASSERT_FALSE(c.ragdoll->components.empty());
    ASSERT_FALSE(c.ragdoll->colliders.empty());
    for (vc::Collider* limb : c.ragdoll->colliders) EXPECT_FALSE(limb->enabled()) << "limbs are off while standing";

    c.ragdoll->set_ragdolled(false);  // from animated: nothing
    EXPECT_EQ(c.ragdoll->state, State::animated);

    c.ragdoll->set_ragdolled(true);
    EXPECT_EQ(c.ragdoll->state, State::ragdolled);
    EXPECT_TRUE(c.ragdoll->ragdolled());
    // Going limp changes what moves the character. The limbs become dynamic with their colliders
    // on, while animator and brain go off, the main body turns kinematic and the agent's speed
    // drops to 0, so none of them pulls against the fall.
    for (vc::Rigidbody* limb : c.ragdoll->components) EXPECT_FALSE(limb->is_kinematic());
    for (vc::Collider* limb : c.ragdoll->colliders) EXPECT_TRUE(limb->enabled());
    EXPECT_FALSE(c.anim()->enabled());
    EXPECT_FALSE(c.brain->enabled());
    EXPECT_EQ(c.object->layer(), foundation::layers::kRagdoll);
    EXPECT_TRUE(c.body()->is_kinematic());
    EXPECT_FLOAT_EQ(c.agent()->speed, 0.0f);
    // Layers 1 and 2 are silenced as well; they come back some time after the get-up, as a later
    // test measures.
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(1), 0.0f);
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(2), 0.0f);

    w.run_seconds(2.0f);
    EXPECT_LT(hips(c).position().y, 0.5f) << "the body folds over and falls";

    c.ragdoll->set_ragdolled(false);
    // The next call tests the refusal to go limp during a blend, which means nothing unless the
    // blend has really begun.
    ASSERT_EQ(c.ragdoll->state, State::blendToAnim);
    c.ragdoll->set_ragdolled(true);  // while blending back: nothing
    EXPECT_EQ(c.ragdoll->state, State::blendToAnim);
    EXPECT_TRUE(c.anim()->enabled());
}

TEST(Ragdoll, GetUpSideFollowsTheHipsFacing) {
    struct Case {
        float pitch;  // degrees about X: -90 turns the hips' forward up
        const char* expected;
        const char* other;
    };
    // Pitching by -90 turns the hips' forward up, so the character lies on its back; +90 turns it
    // down, onto the belly.
    const Case cases[] = {{-90.0f, "GetUpFromBack", "GetUpFromBelly"}, {90.0f, "GetUpFromBelly", "GetUpFromBack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CombatWorld w;
        Character ch = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
        ch.ragdoll->set_ragdolled(true);
        w.run_seconds(0.5f);
        // The rotation is set directly before the get-up with no frame between, so physics cannot
        // turn the hips away from the wanted side.
        hips(ch).set_rotation(vc::euler_degrees(c.pitch, 0.0f, 0.0f));
        ch.ragdoll->set_ragdolled(false);
        EXPECT_TRUE(ch.anim()->get_bool(c.expected));
        // The opposite flag has to stay off, otherwise the animator could take either get-up.
        EXPECT_FALSE(ch.anim()->get_bool(c.other));
        w.run_seconds(0.3f);
        // After 0.3 seconds the animator may already be in the state or still be passing into it;
        // both count.
        EXPECT_TRUE(ch.anim()->is_name(c.expected, 0) || ch.anim()->in_transition(0));
    }
}

TEST(Ragdoll, RootIsPlacedUnderTheBodyOnTheHighestGroundButNeverBelowZero) {
    struct Case {
        const char* where;
        vc::Vec3 at;
        float expected_height;
    };
    // Ground: the test city's floor (top at 0), a platform (top at 1), and nothing at all far out.
    const Case cases[] = {{"floor", {0, 0, 0}, 0.0f}, {"platform", {20, 1, 20}, 1.0f}, {"void", {150, 3, 150}, 0.0f}};
    // The void row starts at height 3 with no ground below, so its expected 0 is the lower limit
    // itself rather than a surface found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        CombatWorld w;
        {
            // The platform is centred at 0.5 and is 1 high, which puts its top at 1. It is there
            // before the character is spawned at that height.
            vc::Scene::BuildScope scope(w.scene());
            vc::GameObject& platform = w.scene().create_object("Platform");
            platform.transform().set_position({20.0f, 0.5f, 20.0f});
            platform.add_component<vc::BoxCollider>().set_size({6.0f, 1.0f, 6.0f});
        }
        Character ch = w.spawn("civilian", c.at);
        // Marked as a mission character so that it stands still and does not walk off the spot
        // under test.
        ch.brain->mission_enemy = true;
        ch.ragdoll->set_ragdolled(true);
        for (vc::Rigidbody* limb : ch.ragdoll->components) limb->set_use_gravity(false);  // hold it where it is
        w.run(2);
        // The hips are read before the get-up because that is where the root has to go. It may
        // land up to 0.3 away along X and Z, while the height is checked to a thousandth.
        const vc::Vec3 hip = hips(ch).position();
        ch.ragdoll->set_ragdolled(false);
        w.run(1);
        EXPECT_NEAR(ch.object->transform().position().y, c.expected_height, 1e-3f);
        EXPECT_NEAR(ch.object->transform().position().x, hip.x, 0.3f);
        EXPECT_NEAR(ch.object->transform().position().z, hip.z, 0.3f);
    }
}

TEST(Ragdoll, BrainComesBackAfterTheBlendAndUpperLayersLater) {
    CombatWorld w;
    Character c = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    c.ragdoll->set_ragdolled(true);
    w.run_seconds(1.0f);
    c.ragdoll->set_ragdolled(false);
    // The blend lasts 0.05 + 0.5 = 0.55 seconds, so at 0.5 it is still running and the brain must
    // be off.
    w.run_seconds(0.5f);
    EXPECT_EQ(c.ragdoll->state, State::blendToAnim);
    EXPECT_FALSE(c.brain->enabled());
    w.run_seconds(0.1f);  // 0.6 s after the end: the blend (0.05 + 0.5 s) is over
    EXPECT_EQ(c.ragdoll->state, State::animated);
    EXPECT_TRUE(c.brain->enabled());
    // Layer and main body are given back together with the brain, so from here on the character
    // can be hit and can walk again.
    EXPECT_EQ(c.object->layer(), foundation::layers::kEnemy);
    EXPECT_FALSE(c.body()->is_kinematic());
    EXPECT_FALSE(c.anim()->get_bool("GetUpFromBack") || c.anim()->get_bool("GetUpFromBelly"));
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(1), 0.0f);
    // Switched off by the test, so finding it on a second later proves that the get-up animation's
    // event turned it on, not the end of the blend.
    c.capsule()->set_enabled(false);
    w.run_seconds(1.0f);
    EXPECT_TRUE(c.capsule()->enabled()) << "the get-up's GetUp_Event turns the capsule on";
    EXPECT_TRUE(c.anim()->is_name("Grounded", 0) || c.anim()->in_transition(0));
    w.run_seconds(1.0f);  // 2.6 s: the layers wait 2.1 s after the brain
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(1), 0.0f);
    // The brain returned at about 0.55 seconds, and 0.55 + 2.1 = 2.65. The weights are therefore
    // still 0 at 2.6 and have become 1 at 2.7.
    w.run_seconds(0.1f);
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(1), 1.0f);
    EXPECT_FLOAT_EQ(c.anim()->layer_weight(2), 1.0f);
}

// A fighter knocked down gets up still fighting, a fleeing character still fleeing: the get-up
// switches the brain back on, but only placing a pooled character again starts it over.
TEST(Ragdoll, GettingUpKeepsWhatTheCharacterWasDoing) {
    for (const AI_Behaviour_Actions doing :
         {AI_Behaviour_Actions::Melee_Fight_and_shooting, AI_Behaviour_Actions::Fear_and_run}) {
        SCOPED_TRACE(static_cast<int>(doing));
        CombatWorld w;
        Character c = w.spawn("police", {0.0f, 0.0f, 0.0f});
        // Set directly instead of provoked, so the test does not depend on how a fight or a flight
        // starts.
        c.brain->ai_behaviour_action = doing;
        // This counter is shared by the population and moves when a character draws a walking
        // direction. An unchanged value shows that getting up did not run the set-up for a newly
        // placed character.
        const int count = combat::Population_Shared::count;
        c.ragdoll->set_ragdolled(true);
        w.run_seconds(1.0f);
        c.ragdoll->set_ragdolled(false);
        // 0.7 seconds is longer than the 0.55 of the blend, so the brain is back on.
        w.run_seconds(0.7f);
        ASSERT_EQ(c.ragdoll->state, State::animated);
        ASSERT_TRUE(c.brain->enabled());
        EXPECT_EQ(c.brain->ai_behaviour_action, doing);
        EXPECT_EQ(combat::Population_Shared::count, count) << "no walking direction is drawn";
        EXPECT_TRUE(c.agent()->enabled());

        // Back to the pool and placed again: a fresh start.
        c.object->set_active(false);
        // Here the whole object went off and on and was placed, unlike the get-up, which switches
        // the brain alone. That is what resets the behaviour to Wander.
        w.place(c, {5.0f, 0.0f, 0.0f});
        EXPECT_EQ(c.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander);
    }
}

TEST(RagdollCollision, SpeedBands) {
    struct Case {
        float speed;
        bool limp;
        int damage;   // taken when the delay is over
        float delay;  // seconds
    };
    // The rows sit on both sides of the limits. 7.0 does nothing and 7.5 knocks down; 17.9 still
    // costs 15 while 18.0 costs 30, and 29.9 costs 30 while 30.0 costs 100, so 18 and 30 belong to
    // the harder band.
    const Case cases[] = {{7.0f, false, 0, 0.0f},  {7.5f, true, 15, 3.0f},  {17.9f, true, 15, 3.0f},
                          {18.0f, true, 30, 3.0f}, {29.9f, true, 30, 3.0f}, {30.0f, true, 100, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        CombatWorld w;
        int offences = 0;
        w.links().police_five_stars = [&] { ++offences; };
        w.links().player_driver_of_car = [&](vc::GameObject&) { return w.hero; };
        Character g = w.spawn("army", {0.0f, 0.0f, 0.0f});  // 120 health survives everything but 100 + more
        // Enough to survive the hardest row, 120 - 100 = 20, so that row can also check the
        // get-up.
        g.health->health = 120;
        vc::GameObject& car = fast_body(w, "AI_Cars", c.speed);
        hit(g, car);
        EXPECT_EQ(g.ragdoll->ragdolled(), c.limp);
        EXPECT_EQ(offences, c.limp ? 1 : 0);
        // A character left standing has no delayed damage or get-up to wait for, so the last two
        // numbers of its row are not read.
        if (!c.limp) continue;
        EXPECT_FALSE(g.brain->enabled());
        EXPECT_EQ(g.brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting) << "re-typed by tag";
        EXPECT_EQ(g.brain->types_of_ai, AI_Types::Army_AI);
        // Damage waits for the end of the delay. For a delay of 3 the health is read at 2.9
        // seconds, still 120, and again at 3.1, when the loss has been taken.
        w.run_seconds(c.delay - 0.1f);
        EXPECT_EQ(g.health->health, 120);
        w.run_seconds(0.2f);
        EXPECT_EQ(g.health->health, 120 - c.damage);
        // The get-up begins along with the delayed damage, so 0.1 seconds later the blend is still
        // under way.
        EXPECT_EQ(g.ragdoll->state, State::blendToAnim) << "survivors get up";
    }
}

TEST(RagdollCollision, CarHitsRetypeByTagAndTurnOnTheDriver) {
    struct Case {
        const char* kind;
        float speed;
        AI_Behaviour_Actions expected;
    };
    // A civilian that fights turns on the driver; a seated driver re-typed to civilian has
    // neither ability and simply flees.
    const Case cases[] = {{"civilian", 12.0f, AI_Behaviour_Actions::Fear_and_run},
                          {"civilian fighter", 12.0f, AI_Behaviour_Actions::Melee_Fight_and_shooting},
                          {"gangster", 12.0f, AI_Behaviour_Actions::Melee_Fight_and_shooting},
                          {"police", 35.0f, AI_Behaviour_Actions::Melee_Fight_and_shooting},
                          {"driver", 12.0f, AI_Behaviour_Actions::Fear_and_run}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CombatWorld w;
        // Keeps the object that the driver link was called with, to be compared with the car's
        // root after the hit.
        vc::GameObject* asked = nullptr;
        w.links().player_driver_of_car = [&](vc::GameObject& car) {
            asked = &car;
            return w.hero;
        };
        const std::string kind = c.kind;
        // The driver is made but not placed on the street, while the other kinds are spawned.
        // "civilian fighter" is a name of this test alone and uses the civilian template.
        Character ch = kind == "driver" ? w.make("driver", {0, 0, 0})
                                        : w.spawn(kind == "civilian fighter" ? "civilian" : kind, {0, 0, 0});
        if (kind == "civilian" || kind == "civilian fighter") {
            // The two abilities are set as opposites, so the reaction follows from the row and not
            // from whatever the template or set-up chose.
            ch.brain->run_away = kind == "civilian";
            ch.brain->can_fight = !ch.brain->run_away;
        }
        ch.brain->just_one_time = true;
        // Builds a chain of Car, Body and hit volume. The contact names the volume, and the link
        // must receive the Car two levels up; passing the volume or its direct parent would fail.
        vc::GameObject& car_root = w.scene().create_object("Car");
        vc::GameObject& car_body = w.scene().create_object("Body", &car_root);
        vc::GameObject& car = fast_body(w, "AI_Cars", c.speed);
        car.transform().set_parent(&car_body.transform());
        hit(ch, car);
        EXPECT_EQ(ch.brain->ai_behaviour_action, c.expected);
        EXPECT_EQ(asked, &car_root) << "the driver is asked of the car that owns the hit volume";
        // A fleeing character's target is left unchecked, since the rule tested here is that
        // fighters turn on the driver.
        if (c.expected == AI_Behaviour_Actions::Melee_Fight_and_shooting) {
            EXPECT_EQ(ch.brain->target.get(), w.hero);
        }
    }
}

TEST(RagdollCollision, FootballFasterThanSevenHurtsAtOnce) {
    CombatWorld w;
    int offences = 0;
    w.links().police_five_stars = [&] { ++offences; };
    Character c = w.spawn("army", {0.0f, 0.0f, 0.0f});
    vc::GameObject& ball = fast_body(w, "player_football", 8.0f);
    hit(c, ball);
    // 120 - 100 = 20, read with no frame run after the contact. A car's damage waits for seconds;
    // the football's does not.
    EXPECT_EQ(c.health->health, 20);
    EXPECT_TRUE(c.ragdoll->ragdolled());
    EXPECT_EQ(offences, 1);
}

TEST(RagdollCollision, HeroShovingACharacterMakesItFightBack) {
    CombatWorld w;
    Character c = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    c.brain->can_fight = true;
    c.brain->just_one_time = true;
    auto& body = *w.hero->get_component<vc::Rigidbody>();
    // The body is made dynamic and weightless before it gets its velocity. The contact carries the
    // speed through this body, and 10 lies well above the speed that knocks a character down.
    body.set_is_kinematic(false);
    body.set_use_gravity(false);
    body.set_velocity({10.0f, 0.0f, 0.0f});
    hit(c, *w.hero);
    EXPECT_TRUE(c.ragdoll->ragdolled());
    EXPECT_EQ(c.brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(c.brain->target.get(), w.hero);
}

TEST(RagdollCollision, ARealCarKnocksAPedestrianDown) {
    CombatWorld w;
    Character c = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
    // Keeps the pedestrian at the origin, in the path of the car. The two abilities below fix its
    // reaction as flight.
    c.brain->mission_enemy = true;
    c.brain->run_away = true;
    c.brain->can_fight = false;
    // Here physics makes the contact instead of hit(). The car is 1.8 wide along X, so its front
    // starts at -8 + 0.9 = -7.1 and at 12 per second reaches the origin after about 0.6 seconds,
    // well within the run.
    fast_body(w, "AI_Cars", 12.0f, {-8.0f, 0.9f, 0.0f});
    w.run_seconds(1.5f);
    EXPECT_TRUE(c.ragdoll->ragdolled());
    EXPECT_EQ(c.brain->ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
}

// The hero's own rule: any fast body but a character's knocks it down.
TEST(RagdollCollision, HeroFallsForFastBodiesButNotForCharacters) {
    struct Case {
        const char* other_tag;
        float speed;
        bool falls;
    };
    // The second row fails on the tag and the third on the speed, so both conditions of the rule
    // are tested separately.
    const Case cases[] = {{"AI_Cars", 10.0f, true}, {"Enemy_Gangster", 10.0f, false}, {"AI_Cars", 7.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.other_tag) + " " + std::to_string(c.speed));
        CombatWorld w;
        // The hero's limp body is a character rig tagged "Player".
        vc::GameObject& o =
            w.scene().instantiate(content::characters::character_prefab(w.values, "gangster"), {0.0f, 0.0f, 0.0f});
        // The tag has to be changed before the first frame runs, because set-up takes the hero's
        // branch by it; the empty enemy_script checked below shows that it did.
        o.set_tag("Player");
        o.get_component<combat::EnemySubscribe>()->mission_enemy = true;
        w.run(1);
        // Brain and health are left null, as hit() uses neither; the body is tested as a hero, not
        // as a character.
        Character hero{&o, nullptr, nullptr, o.get_component<RagdollHelper>()};
        EXPECT_EQ(hero.ragdoll->enemy_script, nullptr);
        vc::GameObject& other = fast_body(w, c.other_tag, c.speed);
        hit(hero, other);
        EXPECT_EQ(hero.ragdoll->ragdolled(), c.falls);
        if (!c.falls) continue;
        // The hero gets up through its own timer, by this name, without the damage delay of the
        // characters. It waits 3 seconds, so the 3.1 below is just past it.
        EXPECT_TRUE(hero.ragdoll->is_invoking("player_retrive"));
        w.run_seconds(3.1f);
        EXPECT_EQ(hero.ragdoll->state, State::blendToAnim);
        w.run_seconds(0.6f);
        // After the 0.55 second blend the layer is the player's, although the rig comes from a
        // gangster: the tag decides which layer is given back.
        EXPECT_EQ(o.layer(), foundation::layers::kPlayer);
    }
}

TEST(RagDoll, SwitchesTheAnimatorOffOnceItsDrawnTimeHasPassed) {
    CombatWorld w;
    std::vector<std::pair<combat::RagDoll*, vc::Animator*>> bodies;
    // The time is drawn separately for each body, so eight of them give the range check more than
    // a single draw to work on.
    for (int i = 0; i < 8; ++i) {
        Character c = w.make("civilian", {static_cast<float>(i) * 2.0f, 0.0f, 5.0f}, /*mission_enemy=*/true);
        bodies.emplace_back(&c.object->add_component<combat::RagDoll>(), c.anim());
    }
    for (auto& [rd, anim] : bodies) {
        EXPECT_GE(rd->time_to_limp, 1.0f);
        EXPECT_LE(rd->time_to_limp, 4.0f);
    }
    // 0.9 is below the shortest possible time of 1, so no animator may be off yet. The second run
    // reaches 0.9 + 3.2 = 4.1, beyond the longest time of 4.
    w.run_seconds(0.9f);
    for (auto& [rd, anim] : bodies) EXPECT_TRUE(anim->enabled());
    w.run_seconds(3.2f);
    for (auto& [rd, anim] : bodies) EXPECT_FALSE(anim->enabled());
}

TEST(Ragdoll, LimpBodiesFallAsleepOnceTheyLieStill) {
    CombatWorld w;
    std::vector<Character> limp;
    for (int i = 0; i < 6; ++i) {
        // Two kinds take turns, 4 units apart and each turned 37 degrees further than the last, so
        // that the bodies fall in different directions and do not lie on one another.
        limp.push_back(w.spawn(i % 2 ? "police" : "gangster", {4.0f * static_cast<float>(i), 0.0f, 0.0f}));
        limp.back().object->transform().set_rotation(vc::euler_degrees(0.0f, 37.0f * static_cast<float>(i), 0.0f));
    }
    for (Character& c : limp) c.ragdoll->set_ragdolled(true);
    w.run_seconds(20.0f);
    for (const Character& c : limp) {
        for (vc::Rigidbody* limb : c.ragdoll->components) {
            SCOPED_TRACE(limb->game_object().name());
            EXPECT_TRUE(limb->is_sleeping());
            // Sleeping limbs must not keep a left-over spin either, which would show again on
            // waking.
            EXPECT_LT(vc::length(limb->angular_velocity()), 1e-3f);
        }
    }
    // Counts the whole physics world, so a single body kept awake anywhere fails the test,
    // including one that is not a limb.
    EXPECT_EQ(w.scene().system<vc::PhysicsWorld>().awake_body_count(), 0u);

    // Something awake that lands on a sleeping body wakes it.
    Character& first = limp.front();
    vc::GameObject& crate = w.scene().create_object("crate");
    // Dropped from 1 unit above the hips, with half a second to land on the sleeping body.
    crate.transform().set_position(hips(first).position() + vc::Vec3{0.0f, 1.0f, 0.0f});
    crate.add_component<vc::Rigidbody>().set_mass(30.0f);
    crate.add_component<vc::BoxCollider>().set_size(vc::Vec3{0.4f});
    w.run(30);
    // The list's first limb is asked, whichever limb the crate came down on.
    EXPECT_FALSE(first.ragdoll->components.front()->is_sleeping());
}

// The links to the wanted level, the missions and the cars belong to the scene. Functions
// installed in a scene that capture its objects are gone after a reload: a car hit and a mission
// death in the new scene call none of them (under the sanitizers a call would also read freed
// memory), and links installed in the new scene are the ones called.
TEST(CombatLinks, AReloadedSceneCallsNothingInstalledInTheOldOne) {
    CombatWorld w;
    Character old_gangster = w.make("gangster", {5.0f, 0.0f, 5.0f}, true);
    int old_calls = 0;
    combat::Generic_Health_System* old_health = old_gangster.health;
    // Each function reads the old character's health on purpose, so that a call after the reload
    // touches a destroyed object. Adding 1 or 2 means that a call is counted whatever the health
    // says.
    w.links().police_five_stars = [&old_calls, old_health] { old_calls += old_health->health > 0 ? 1 : 2; };
    w.links().mission_report = [&old_calls, old_health](combat::Generic_Health_System&) {
        old_calls += old_health->health > 0 ? 1 : 2;
    };
    w.links().player_driver_of_car = [&old_calls, old_health](vc::GameObject&) -> vc::GameObject* {
        old_calls += old_health->health > 0 ? 1 : 2;
        return nullptr;
    };

    w.reload();
    // Asked through find_system, which can answer null, because links() returns a reference and
    // cannot report that there are none.
    EXPECT_EQ(w.scene().find_system<combat::CombatHooks>(), nullptr) << "a fresh scene starts with no links";

    Character g = w.make("gangster", {0.0f, 0.0f, 0.0f}, true);
    g.health->health = 120;
    vc::GameObject& car_root = w.scene().create_object("Car");
    vc::GameObject& car_body = w.scene().create_object("Body", &car_root);
    vc::GameObject& car = fast_body(w, "AI_Cars", 12.0f);
    car.transform().set_parent(&car_body.transform());
    hit(g, car);
    // With no links installed the knock-down still has to work, so the rules must cope with empty
    // functions. The mission death below checks the same for the report.
    ASSERT_TRUE(g.ragdoll->ragdolled());
    Character m = w.make("gangster", {3.0f, 0.0f, 0.0f}, true);
    m.health->health_system_AI_Melee_Death(1000);
    EXPECT_EQ(old_calls, 0);

    int offences = 0;
    int reports = 0;
    w.links().police_five_stars = [&] { ++offences; };
    w.links().mission_report = [&](combat::Generic_Health_System&) { ++reports; };
    // A new character is used because the first two have already had their hit and their death.
    Character n = w.make("gangster", {-3.0f, 0.0f, 0.0f}, true);
    // Health is set well above the gangster's usual 60. The car's damage is delayed and no frame
    // runs here, so it is the blow of 1000 that kills.
    n.health->health = 120;
    hit(n, fast_body(w, "AI_Cars", 12.0f, {-30.0f, 1.0f, 10.0f}));
    n.health->health_system_AI_Melee_Death(1000);
    // One offence from the car hit and one report from the death, although the body was already
    // limp when it died. The old counter stays at 0 throughout.
    EXPECT_EQ(offences, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(old_calls, 0);
}
