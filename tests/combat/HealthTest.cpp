// Character health: the four ways of dying, their steps and their order, survival, the shared
// default health and removal 5 seconds after death.
#include <gtest/gtest.h>

#include <functional>

#include "CombatTestWorld.h"
#include "combat/CombatHooks.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using combat::Generic_Health_System;
using combat::RagdollHelper;
using combattest::Character;
using combattest::CombatWorld;

namespace {

// What a character looks like at one moment of its death.
struct Snapshot {
    // The expected values in the cases below fill these fields by position, so their order
    // matters: in {false, 0.0f, 1, false, false, true, false, false, false} the 1 is money and the
    // single true is body_kinematic.
    bool agent_on = false;
    float agent_speed = 0.0f;
    int money = 0;
    bool gun_shown = false;
    bool brain_on = false;
    bool body_kinematic = false;
    bool capsule_on = false;
    bool limp = false;
    bool removal_scheduled = false;
    // The defaulted comparison takes in a newly added field by itself, but the positional rows
    // below then need a value for it too. The speed is compared exactly, which works because the
    // rows expect a plain 0.
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints the fields by name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
    return o << "{agent_on " << s.agent_on << ", agent_speed " << s.agent_speed << ", money " << s.money
             << ", gun_shown " << s.gun_shown << ", brain_on " << s.brain_on << ", kinematic " << s.body_kinematic
             << ", capsule_on " << s.capsule_on << ", limp " << s.limp << ", removal " << s.removal_scheduled << "}";
}

// Reads the live state at the moment of the call. Money is the number of objects tagged "Pickable"
// in the whole scene, so a test that uses it must have no other pick-ups lying about.
Snapshot snap(CombatWorld& w, const Character& c) {
    Snapshot s;
    s.agent_on = c.agent()->enabled();
    s.agent_speed = c.agent()->speed;
    s.money = static_cast<int>(w.scene().find_all_with_tag("Pickable").size());
    s.gun_shown = c.brain->Gun_to_be_active_while_shooting_AI->active_self();
    s.brain_on = c.brain->enabled();
    s.body_kinematic = c.body()->is_kinematic();
    s.capsule_on = c.capsule()->enabled();
    s.limp = c.ragdoll->ragdolled();
    // Removal is a timer waiting under the name "Enemy_Off"; renaming that method without this
    // string would make the field read false.
    s.removal_scheduled = c.health->is_invoking("Enemy_Off");
    return s;
}

// A mission gangster facing the hero with its gun out.
Character armed_gangster(CombatWorld& w) {
    Character c = w.make("gangster", {0.0f, 0.0f, 0.0f}, /*mission_enemy=*/true);
    // The gun is shown and the speed is not zero beforehand, so a hidden gun and a speed of 0 in a
    // snapshot are the work of the death.
    c.brain->Gun_to_be_active_while_shooting_AI->set_active(true);
    c.agent()->speed = 0.9f;
    w.run(2);
    return c;
}

}  // namespace

TEST(HealthDeath, EachVariantsStepsAndTheirOrder) {
    struct Case {
        const char* variant;
        std::function<void(Generic_Health_System&)> kill;
        Snapshot at_report;  // what the mission report sees: every step before it done, removal not yet
    };
    // Plain and melee deaths reach the report in the same state. At that point the force finisher
    // still has agent, brain and capsule on and a body that is not kinematic, while the ragdoll
    // death is the one that is limp, with its agent on at speed 0.
    const Case cases[] = {
        {"plain",
         [](Generic_Health_System& h) { h.health_system_AI(60); },
         {false, 0.0f, 1, false, false, true, false, false, false}},
        {"melee",
         [](Generic_Health_System& h) { h.health_system_AI_Melee_Death(60); },
         {false, 0.0f, 1, false, false, true, false, false, false}},
        {"force finisher",
         [](Generic_Health_System& h) { h.health_system_AI_Melee_force_fantacy_Death(); },
         {true, 0.0f, 1, false, true, false, true, false, false}},
        {"ragdoll",
         [](Generic_Health_System& h) { h.health_system_ai_ragdoll(60); },
         {true, 0.0f, 1, false, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CombatWorld w;
        Character g = armed_gangster(w);
        // With 60 health a blow of 60 is exactly lethal. The finisher takes no amount, so it must
        // bring the health to 0 or below by itself.
        ASSERT_EQ(g.health->health, 60);
        std::vector<Snapshot> reports;
        // The snapshot is taken inside the hook, in the middle of the death. Taken after the kill
        // returns, it would show the removal already scheduled and say nothing about the order.
        w.links().mission_report = [&](Generic_Health_System& h) {
            EXPECT_EQ(&h, g.health);
            reports.push_back(snap(w, g));
        };
        c.kill(*g.health);
        // Stops the test here if no report came, because the next line reads the first element.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.at_report);
        EXPECT_LE(g.health->health, 0);
        // The snapshot had no removal waiting and now there is one, so it is scheduled after the
        // report.
        EXPECT_TRUE(g.health->is_invoking("Enemy_Off"));

        // The two runs bracket the 5 seconds: still active at 4.9, switched off by 5.1.
        w.run_seconds(4.9f);
        EXPECT_TRUE(g.object->active_self());
        w.run_seconds(0.2f);
        EXPECT_FALSE(g.object->active_self()) << "switched off 5 seconds after death";
        // This holds for the finisher too, whose body was not yet kinematic when it reported.
        EXPECT_TRUE(g.body()->is_kinematic());
    }
}

TEST(HealthDeath, DamageEqualToHealthKillsAndLessOnlyLowersIt) {
    CombatWorld w;
    Character g = armed_gangster(w);
    g.health->health = 20;
    // 20 - 19 leaves 1, which is survival; the later hit of 1 brings it to exactly 0, which is
    // death.
    g.health->health_system_ai_ragdoll(19);
    EXPECT_EQ(g.health->health, 1);
    EXPECT_FALSE(g.ragdoll->ragdolled()) << "a standing body is unaffected by a survived hit";
    EXPECT_TRUE(g.brain->enabled());
    EXPECT_TRUE(w.scene().find_all_with_tag("Pickable").empty());
    g.health->health_system_ai_ragdoll(1);
    EXPECT_EQ(g.health->health, 0);
    EXPECT_TRUE(g.ragdoll->ragdolled());
}

TEST(HealthDeath, SurvivedHitOnALimpBodyMakesItGetUp) {
    CombatWorld w;
    Character g = armed_gangster(w);
    g.ragdoll->set_ragdolled(true);
    w.run(10);
    // The blow takes 60 to 50, and surviving it is what starts the get-up; nothing here calls
    // set_ragdolled(false).
    g.health->health_system_ai_ragdoll(10);
    EXPECT_EQ(g.health->health, 50);
    EXPECT_EQ(g.ragdoll->state, RagdollHelper::RagdollState::blendToAnim);
}

// A blow to a body already dead does nothing: no second pick-up, pay or mission report (which
// completed the next mission too) and no second removal.
TEST(HealthDeath, ASecondLethalCallOnTheBodyRepeatsNothing) {
    CombatWorld w;
    Character g = armed_gangster(w);
    int reports = 0;
    w.links().mission_report = [&](Generic_Health_System&) { ++reports; };
    // 60 - 100 = -40. The four later calls must leave that number alone, so it also shows that a
    // dead body takes no further damage.
    g.health->health_system_AI_Melee_Death(100);
    w.run_seconds(2.0f);
    g.health->health_system_AI_Melee_Death(10);
    g.health->health_system_AI(10);
    g.health->health_system_ai_ragdoll(10);
    g.health->health_system_AI_Melee_force_fantacy_Death();
    EXPECT_EQ(g.health->health, -40);
    EXPECT_EQ(w.scene().find_all_with_tag("Pickable").size(), 1u);
    EXPECT_EQ(reports, 1);
    // 2.0 + 3.1 = 5.1 seconds after the first blow, so the one removal has run.
    w.run_seconds(3.1f);
    EXPECT_FALSE(g.object->active_self());
    // Switched on again by hand to expose a second timer: one started by the blows at 2 seconds
    // would fire at 7, and this run reaches 7.2.
    g.object->set_active(true);
    w.run_seconds(2.1f);
    EXPECT_TRUE(g.object->active_self()) << "no second removal was scheduled";
}

TEST(HealthDeath, OnlyMissionCharactersReport) {
    CombatWorld w;
    int reports = 0;
    w.links().mission_report = [&](Generic_Health_System&) { ++reports; };
    // Spawned without the mission flag, so its death skips the report but still drops the pick-up.
    Character pedestrian = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
    pedestrian.health->health_system_AI(1000);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(w.scene().find_all_with_tag("Pickable").size(), 1u);
}

TEST(HealthDefault, ReenabledCharactersStartWithTheLastCreatedComponentsHealth) {
    CombatWorld w;
    Character civilian = w.make("civilian", {0.0f, 0.0f, 0.0f});
    // The default is one static value shared by all characters, and the latest one created
    // overwrites it: 40 from the civilian, then 120 from the army character.
    EXPECT_EQ(Generic_Health_System::this_object_default_health_save, 40);
    w.make("army", {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Generic_Health_System::this_object_default_health_save, 120);
    EXPECT_EQ(civilian.health->health, 40) << "the first enabling resets nothing";

    civilian.health->health_system_AI(1000);
    w.run_seconds(5.1f);
    ASSERT_FALSE(civilian.object->active_self());
    w.place(civilian, {0.0f, 0.0f, 0.0f});
    // The civilian was created with 40 but comes back with 120, since switching it on again copies
    // the shared default rather than a value of its own.
    EXPECT_EQ(civilian.health->health, 120);
    EXPECT_EQ(civilian.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander)
        << "back to wandering with full health";
    EXPECT_TRUE(civilian.brain->enabled());
    EXPECT_FALSE(civilian.ragdoll->ragdolled());
}
