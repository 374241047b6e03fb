// The sandbox's characters: they wander their pavement loop, and the scripted attack makes a
// civilian flee and a gangster walk up to the hero.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CombatTestWorld.h"
#include "content/SandboxScene.h"
#include "content/characters/SandboxCharacters.h"

using combattest::CombatWorld;

// Time is counted in frames at 60 a second, so the waits are tied to the scripted attack at 8
// seconds. The wandering checks must finish before it and the flee-and-fight checks must start
// after it; changing one wait shifts everything that follows.
TEST(SandboxCharacters, WanderTheLoopThenTheScriptedAttackMakesOneFleeAndOneFight) {
    CombatWorld w;
    w.hero->transform().set_position({0.0f, 0.0f, 24.0f});
    {
        // The scope ends at the closing brace, so the characters are fully built before the first
        // frame runs.
        vc::Scene::BuildScope scope(w.scene());
        content::characters::populate_sandbox(w.scene());
    }
    // A set drops repeats, so its size counts the distinct nodes a character has headed for.
    std::map<combat::EnemySubscribe*, std::set<int>> nodes_reached;
    std::map<combat::EnemySubscribe*, vc::Vec3> start;
    w.run(10);
    auto brains = w.scene().find_components<combat::EnemySubscribe>(true);
    // Stops the test on a wrong count; with an empty list the loops below would pass without
    // checking anything.
    ASSERT_EQ(brains.size(), 6u);
    for (auto* b : brains) {
        EXPECT_TRUE(b->game_object().active_self()) << "placed on the loop after set-up";
        EXPECT_EQ(b->ai_behaviour_action, AI_Behaviour_Actions::Wander);
        start[b] = b->transform().position();
    }
    // 450 frames on top of the first 10 make 460, about 7.7 seconds, which still falls short of
    // the attack.
    for (int frame = 0; frame < 7 * 60 + 30; ++frame) {
        w.run(1);
        for (auto* b : brains) nodes_reached[b].insert(b->currentnode);
    }
    for (auto* b : brains) {
        EXPECT_GE(nodes_reached[b].size(), 2u) << "walks on from node to node";
        // This is straight-line distance from the start, not path length, so on a closed loop the
        // wait has to end while the walker is away from where it began.
        EXPECT_GT(vc::distance(start[b], b->transform().position()), 1.0f);
    }

    w.run_seconds(1.5f);  // the attack comes at 8 seconds
    combat::EnemySubscribe* civilian = nullptr;
    combat::EnemySubscribe* gangster = nullptr;
    for (auto* b : brains) {
        // Only a civilian with run_away set counts, as the others may go on wandering. If several
        // match, the last one found is kept.
        if (b->types_of_ai == AI_Types::Civilian_AI && b->run_away) civilian = b;
        if (b->types_of_ai == AI_Types::Gangster_AI) gangster = b;
    }
    ASSERT_NE(civilian, nullptr);
    ASSERT_NE(gangster, nullptr);
    EXPECT_EQ(civilian->ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
    EXPECT_EQ(gangster->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    // Both baselines are taken after the attack has begun, so the next 4 seconds measure only the
    // reaction. A gangster 10 units away must end up less than 9 away.
    const float gangster_start = vc::distance(gangster->transform().position(), w.hero->transform().position());
    const vc::Vec3 civilian_start = civilian->transform().position();
    w.run_seconds(4.0f);
    EXPECT_LT(vc::distance(gangster->transform().position(), w.hero->transform().position()), gangster_start - 1.0f);
    EXPECT_GT(vc::distance(civilian->transform().position(), civilian_start), 1.0f);
    const std::string summary = content::characters::sandbox_summary(*w.world.engine);
    EXPECT_NE(summary.find("fleeing="), std::string::npos) << summary;
}

// The whole sandbox scene as the game and the headless runner load it, hero included.
TEST(SandboxCharacters, TheSandboxSceneRunsTheSameStory) {
    vctest::World world("sandbox", content::build_sandbox);
    world.run(60);
    auto brains = world.scene().find_components<combat::EnemySubscribe>(true);
    ASSERT_EQ(brains.size(), 6u);
    std::map<combat::EnemySubscribe*, vc::Vec3> start;
    for (auto* b : brains) start[b] = b->transform().position();
    // 60 + 360 frames is 7 seconds, so everyone must still be wandering; the 120 frames further
    // down bring it to 9.
    world.run(6 * 60);
    for (auto* b : brains) {
        EXPECT_TRUE(b->game_object().active_self());
        EXPECT_EQ(b->ai_behaviour_action, AI_Behaviour_Actions::Wander);
        EXPECT_GT(vc::distance(start[b], b->transform().position()), 1.0f) << "walks its loop";
    }
    world.run(2 * 60);  // past the scripted attack at 8 seconds
    vc::GameObject* hero = world.scene().find_with_tag("Player");
    ASSERT_NE(hero, nullptr);
    int fleeing = 0;
    combat::EnemySubscribe* gangster = nullptr;
    for (auto* b : brains) {
        if (b->types_of_ai == AI_Types::Civilian_AI && b->ai_behaviour_action == AI_Behaviour_Actions::Fear_and_run)
            ++fleeing;
        if (b->types_of_ai == AI_Types::Gangster_AI) gangster = b;
    }
    EXPECT_GE(fleeing, 1);
    ASSERT_NE(gangster, nullptr);
    EXPECT_EQ(gangster->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(gangster->target.get(), hero);
    const float before = vc::distance(gangster->transform().position(), hero->transform().position());
    world.run(4 * 60);
    EXPECT_LT(vc::distance(gangster->transform().position(), hero->transform().position()), before - 2.0f);
    const std::string summary = content::characters::sandbox_summary(*world.engine);
    // Searches for the key with a zero right behind it, so a count of 1 or 10 does not match.
    EXPECT_EQ(summary.find("fighting=0"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("fleeing=0"), std::string::npos) << summary;
}
