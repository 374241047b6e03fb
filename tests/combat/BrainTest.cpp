// The character brain: set-up per kind, re-enabling, wandering its loop, reacting to attacks,
// fleeing, fighting and the game's pause, with real physics, navigation and animation.
#include <gtest/gtest.h>

#include <set>

#include "CombatTestWorld.h"
#include "combat/Population_Shared.h"
#include "foundation/GameLayers.h"
#include "foundation/Pause_functionality.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using combattest::Character;
using combattest::CombatWorld;

namespace {

// Lets a test demand exactly one of several abilities. A plain "or" would also accept a character
// that had drawn two of them.
int count_true(std::initializer_list<bool> flags) {
    int n = 0;
    for (bool f : flags) n += f ? 1 : 0;
    return n;
}

}  // namespace

// Makes 24 characters of each kind, one per seed, and checks two things: the rules every single
// character must meet, and, over all the seeds, that each permitted choice of ability turns up.
TEST(BrainSetUp, EachKindDrawsItsAbilitiesAndItsGunClass) {
    struct Case {
        const char* kind;
        AI_Behaviour_Actions behaviour;
        std::set<std::string> guns;  // the names the gun may come from; empty: no gun
    };
    const Case cases[] = {
        {"civilian", AI_Behaviour_Actions::Wander, {}},
        {"police", AI_Behaviour_Actions::Wander, {"Pistol", "Revolver"}},
        {"army", AI_Behaviour_Actions::Wander, {"Rifle"}},
        {"gangster", AI_Behaviour_Actions::Wander, {"Pistol", "Revolver"}},
        {"thug", AI_Behaviour_Actions::Wander, {"Rifle"}},
        {"driver", AI_Behaviour_Actions::Sit_Car, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::set<std::string> abilities_seen;
        CombatWorld w;
        for (int seed = 1; seed <= 24; ++seed) {
            // Seeding just before the character is made ties its draws to the seed number, so the
            // outcomes repeat from run to run and a failure can be reproduced.
            w.world.engine->random().seed(static_cast<std::uint32_t>(seed));
            Character ch = w.make(c.kind, {static_cast<float>(seed) * 2.0f, 0.0f, 0.0f});
            const combat::EnemySubscribe& b = *ch.brain;
            EXPECT_TRUE(b.start_method_has_passed);
            EXPECT_EQ(b.ai_behaviour_action, c.behaviour);
            EXPECT_GE(b.default_stoppingdistance, 4.0f);
            EXPECT_LE(b.default_stoppingdistance, 9.0f);
            // Equal to its own floor means a whole number, so together with the two checks above
            // the distance is one of 4, 5, 6, 7, 8 or 9.
            EXPECT_EQ(b.default_stoppingdistance, std::floor(b.default_stoppingdistance));
            if (c.guns.empty()) {
                EXPECT_EQ(b.Gun_to_be_active_while_shooting_AI, nullptr);
            } else {
                ASSERT_NE(b.Gun_to_be_active_while_shooting_AI, nullptr);
                EXPECT_TRUE(c.guns.count(b.which_gun_animation_will_run)) << b.which_gun_animation_will_run;
                // The gun object's name doubles as the name of the animator flag for aiming it, so
                // the two must match or the character would hold one gun and play the animation of
                // another.
                EXPECT_EQ(b.Gun_to_be_active_while_shooting_AI->name(), b.which_gun_animation_will_run);
                EXPECT_FALSE(b.Gun_to_be_active_while_shooting_AI->active_self()) << "guns stay hidden until a fight";
                EXPECT_EQ(b.selected_local_bullets, b.selected_local_bullets_remain_default);
                EXPECT_GT(b.selected_local_bullets, 0);
            }
            const std::string kind = c.kind;
            if (kind == "civilian") {
                EXPECT_EQ(count_true({b.run_away, b.can_fight}), 1);
                EXPECT_FALSE(b.can_shoot_short_guns || b.can_shoot_big_guns);
            } else if (kind == "police") {
                EXPECT_TRUE(b.can_shoot_short_guns && !b.can_shoot_big_guns && !b.can_fight && !b.run_away);
            } else if (kind == "army") {
                EXPECT_TRUE(b.can_shoot_big_guns && !b.can_shoot_short_guns && !b.can_fight && !b.run_away);
            } else if (kind == "gangster") {
                EXPECT_EQ(count_true({b.can_shoot_short_guns, b.can_fight}), 1);
                EXPECT_FALSE(b.can_shoot_big_guns || b.run_away);
            } else if (kind == "thug") {
                // Having a gun and being able to shoot are separate matters for a thug: it gets a
                // Rifle on every seed, even when the ability it draws is fighting by hand.
                EXPECT_EQ(count_true({b.can_fight, b.can_shoot_short_guns, b.can_shoot_big_guns}), 1);
                EXPECT_FALSE(b.run_away);
            } else {
                EXPECT_FALSE(b.run_away || b.can_fight || b.can_shoot_short_guns || b.can_shoot_big_guns);
            }
            // Turns the drawn abilities into one key, such as "fight" or "short". A driver without
            // any gives the empty string, which still counts as one entry in the set, and this is
            // why its expected number of outcomes is 1.
            abilities_seen.insert(std::string(b.run_away ? "run" : "") + (b.can_fight ? "fight" : "") +
                                  (b.can_shoot_short_guns ? "short" : "") + (b.can_shoot_big_guns ? "big" : ""));

            // Pedestrians switch themselves off to wait in their pool; seated drivers stay, frozen in the seat.
            if (kind == "driver") {
                EXPECT_TRUE(ch.object->active_self());
                EXPECT_TRUE(ch.body()->is_kinematic());
                EXPECT_FALSE(ch.capsule()->enabled());
                EXPECT_FALSE(ch.agent()->enabled());
                EXPECT_TRUE(ch.anim()->get_bool("Sit_Idle_In_Car"));
            } else {
                EXPECT_FALSE(ch.object->active_self());
            }
        }
        // The draws are really random: every kind with a choice shows each outcome.
        const std::string kind = c.kind;
        const std::size_t outcomes = kind == "thug" ? 3 : (kind == "civilian" || kind == "gangster") ? 2 : 1;
        EXPECT_EQ(abilities_seen.size(), outcomes);
    }
}

// The Shotgun is set up to belong to both gun classes, so it must appear in both lists, while the
// Pistol and the Rifle appear in one each. Within a list the guns keep the order in which the kind
// names them.
TEST(BrainSetUp, GunListsSplitByClassInArrayOrder) {
    CombatWorld w;
    // The guns and the kind's list are changed before make(), because the character is built from
    // these values.
    w.values.guns.push_back({"Shotgun", 8, 4, true, true, 1});
    w.values.kinds["thug"].guns = {"Pistol", "Shotgun", "Rifle"};
    Character ch = w.make("thug", {0.0f, 0.0f, 0.0f});
    auto names = [](const std::vector<combat::ShootingAI>& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g.Gun_object->name());
        return out;
    };
    EXPECT_EQ(names(ch.brain->small_guns_for_random_selection), (std::vector<std::string>{"Pistol", "Shotgun"}));
    EXPECT_EQ(names(ch.brain->Big_guns_for_random_selection), (std::vector<std::string>{"Shotgun", "Rifle"}));
}

TEST(BrainSetUp, SeatedDriverArmsByTagAndMissionCharactersStayActive) {
    CombatWorld w;
    // The kind stays "driver", so the character is still seated, but the tag is now an army man's.
    // The big-gun ability it ends up with therefore follows from the tag and not from the kind.
    w.values.kinds["driver"].tag = "Enemy_Army";
    w.values.kinds["driver"].guns = {"Rifle"};
    Character driver = w.make("driver", {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(driver.brain->can_shoot_big_guns);
    EXPECT_EQ(driver.brain->which_gun_animation_will_run, "Rifle");

    // Without the mission flag a new gangster switches itself off to wait in the pool, as the
    // set-up test shows. With the flag it must stay on.
    Character boss = w.make("gangster", {3.0f, 0.0f, 0.0f}, /*mission_enemy=*/true);
    EXPECT_TRUE(boss.object->active_self());
}

// The direction comes from a counter that all characters share, not from a draw: the first one
// placed walks forward, the second backward, the third forward again.
TEST(BrainEnable, DirectionsAlternateThroughTheSharedCounter) {
    CombatWorld w;
    std::vector<AI_Behaviour_Wander> directions;
    for (int i = 0; i < 4; ++i) {
        Character c = w.make("civilian", {static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        // Left in a different action on purpose, so that finding it wandering afterwards proves
        // that placing it resets the action.
        c.brain->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
        w.place(c, c.object->transform().position());
        EXPECT_EQ(c.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander);
        directions.push_back(c.brain->ai_behaviour_wandering);
    }
    EXPECT_EQ(directions, (std::vector<AI_Behaviour_Wander>{
                              AI_Behaviour_Wander::Wandering_forward, AI_Behaviour_Wander::Wandering_backward,
                              AI_Behaviour_Wander::Wandering_forward, AI_Behaviour_Wander::Wandering_backward}));
}

TEST(BrainEnable, ReenablingRestoresTheBodyAndClearsTheFightLatches) {
    CombatWorld w;
    Character c = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    // The latches and the capsule are put into the state a fight would leave behind, since a fight
    // sets flags and widens the capsule. A character taken from the pool again must not inherit
    // any of it.
    c.brain->once_active = true;
    c.brain->just_one_time = true;
    c.capsule()->set_radius(0.9f);
    // The restoring happens when the object is switched on, so it has to go off first. Setting an
    // active object active again would not be a new activation.
    c.object->set_active(false);
    c.object->set_active(true);
    EXPECT_FALSE(c.brain->once_active);
    EXPECT_FALSE(c.brain->just_one_time);
    EXPECT_FLOAT_EQ(c.capsule()->radius(), c.brain->collider_of_enemy_when_fight_radius);
    EXPECT_FALSE(c.body()->is_kinematic());
    EXPECT_TRUE(c.agent()->enabled());
    EXPECT_TRUE(c.capsule()->enabled());
}

// Calls the waypoint step directly, without running frames, on a loop of four nodes. In the first
// four cases the character stands 1 or 2 units from its current node, close enough to move on. In
// the last it is 5 units away and must keep the node.
TEST(BrainWander, WaypointStepWrapsBothWays) {
    CombatWorld w;
    vc::GameObject& loop = w.loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    struct Case {
        AI_Behaviour_Wander direction;
        int from;
        vc::Vec3 at;
        int expected;
    };
    const Case cases[] = {
        {AI_Behaviour_Wander::Wandering_forward, 3, {0, 0, 9}, 0},  // last wraps to 0
        {AI_Behaviour_Wander::Wandering_forward, 1, {9, 0, 0}, 2},
        {AI_Behaviour_Wander::Wandering_backward, 0, {1, 0, 0}, 3},  // 0 wraps to last
        {AI_Behaviour_Wander::Wandering_backward, 2, {10, 0, 8}, 1},
        {AI_Behaviour_Wander::Wandering_forward, 1, {5, 0, 0}, 1},  // 5 units away: not reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Character ch = w.spawn("civilian", c.at);
        ch.brain->path_ref = &loop.transform();
        ch.object->set_active(false);
        ch.object->set_active(true);  // re-reads the path
        // Direction and node are written after the object is switched on again, because enabling a
        // character assigns its direction anew and would overwrite a value set earlier.
        ch.brain->ai_behaviour_wandering = c.direction;
        ch.brain->currentnode = c.from;
        // Cleared so that a target found after the step can only have been set by the step itself.
        ch.brain->target = nullptr;
        ch.brain->Check_Waypoint_Distance_AI_character();
        EXPECT_EQ(ch.brain->currentnode, c.expected);
        if (c.expected != c.from) {
            ASSERT_TRUE(ch.brain->target);
            EXPECT_EQ(ch.brain->target.get(),
                      &loop.transform().child(static_cast<std::size_t>(c.expected)).game_object());
        }
        // Put away before the next case, so that the characters of earlier cases do not stand
        // around on the same loop.
        ch.object->set_active(false);
    }
}

TEST(BrainWander, RemovedBeyondTheDirectionsLimit) {
    struct Case {
        AI_Behaviour_Wander direction;
        float camera_distance;
        bool removed;
    };
    // radius 80: forward walkers go at 110, backward ones at 80.
    const Case cases[] = {
        {AI_Behaviour_Wander::Wandering_forward, 109.0f, false},
        {AI_Behaviour_Wander::Wandering_forward, 111.0f, true},
        {AI_Behaviour_Wander::Wandering_backward, 79.0f, false},
        {AI_Behaviour_Wander::Wandering_backward, 81.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_distance);
        CombatWorld w;
        Character ch = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
        // The camera is moved and the character stays at the origin, so the camera's z is exactly
        // the distance being tested. Each pair of cases sits one unit on either side of its limit,
        // such as 109 and 111 around 80 + 30 = 110.
        w.camera->transform().set_position({0.0f, 0.0f, c.camera_distance});
        ch.brain->ai_behaviour_wandering = c.direction;
        ch.brain->Check_Waypoint_Distance_AI_character();
        EXPECT_EQ(!ch.object->active_self(), c.removed);
        // A removed character must also let go of its target, so that it does not go back to the
        // pool still holding on to a node.
        if (c.removed) {
            EXPECT_FALSE(ch.brain->target);
        }
    }
}

TEST(BrainWander, WalksItsLoopNodeAfterNode) {
    CombatWorld w;
    vc::GameObject& loop = w.loop({{0, 0, 0}, {8, 0, 0}, {8, 0, 8}, {0, 0, 8}});
    Character c = w.make("civilian", {0.0f, 0.0f, 0.0f});
    w.place(c, {0.0f, 0.0f, 0.0f}, &loop, 0);
    // The expected order holds only for a forward walker. The shared direction counter gives
    // forward to the first character placed in a fresh world, and this line stops the test early
    // if that changes.
    ASSERT_EQ(c.brain->ai_behaviour_wandering, AI_Behaviour_Wander::Wandering_forward);
    std::vector<int> visited{c.brain->currentnode};
    // The limit is 60 seconds of frames. The character starts on node 0, so it has four sides of 8
    // units, about 32 units in all, to walk before the sixth entry is recorded.
    for (int frame = 0; frame < 60 * 60 && visited.size() < 6; ++frame) {
        w.run(1);
        // A node is recorded only when it changes, so the list holds the order of the nodes and
        // not one entry per frame.
        if (c.brain->currentnode != visited.back()) visited.push_back(c.brain->currentnode);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

TEST(BrainReaction, BystandersAreAlertedOncePerActivation) {
    CombatWorld w;
    Character victim = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    Character runner = w.spawn("civilian", {3.0f, 0.0f, 0.0f});
    Character fighter = w.spawn("civilian", {-3.0f, 0.0f, 0.0f});
    Character far_one = w.spawn("civilian", {0.0f, 0.0f, 40.0f});
    // A civilian draws either running or fighting at random, so both flags are written for each
    // bystander to fix which reaction it must show.
    runner.brain->run_away = true;
    runner.brain->can_fight = false;
    fighter.brain->run_away = false;
    fighter.brain->can_fight = true;
    // Willing to run as well, so if it keeps wandering the reason is its distance of 40 units and
    // not its character.
    far_one.brain->run_away = true;
    w.run(2);  // the physics world knows where everyone stands

    victim.brain->which_action_behaviour_should_perform_next(w.hero, 30);
    EXPECT_EQ(runner.brain->ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
    EXPECT_EQ(fighter.brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(fighter.brain->target.get(), w.hero);
    EXPECT_EQ(far_one.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander);
    // This latch is what limits the alert to once per activation: the first attack sets it, and
    // switching the character on again clears it.
    EXPECT_TRUE(victim.brain->just_one_time);

    // A second attack on the same character changes only that character.
    runner.brain->ai_behaviour_action = AI_Behaviour_Actions::Wander;
    fighter.brain->ai_behaviour_action = AI_Behaviour_Actions::Wander;
    victim.brain->ai_behaviour_action = AI_Behaviour_Actions::Wander;
    victim.brain->can_fight = true;
    victim.brain->which_action_behaviour_should_perform_next(w.hero, 30);
    EXPECT_EQ(runner.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander);
    EXPECT_EQ(fighter.brain->ai_behaviour_action, AI_Behaviour_Actions::Wander);
    EXPECT_EQ(victim.brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);

    // Switched off and on again, it alerts its neighbours once more.
    victim.object->set_active(false);
    // Enabling clears the latch, so the next attack reaches the neighbours again. The runner was
    // set back to wandering above, which makes its flight here a new reaction.
    victim.object->set_active(true);
    victim.brain->which_action_behaviour_should_perform_next(w.hero, 30);
    EXPECT_EQ(runner.brain->ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
}

// Covers what the attacked character itself does, with the abilities written in from the table
// instead of drawn. Army men, thugs and drivers keep what they were doing, since their own
// reaction does not start a fight.
TEST(BrainReaction, EachKindsOwnReaction) {
    struct Case {
        const char* kind;
        bool run_away, can_fight, short_guns, big_guns;
        bool with_fighter;
        AI_Behaviour_Actions expected;
        bool targets_hero;
    };
    using A = AI_Behaviour_Actions;
    const Case cases[] = {
        {"civilian", true, false, false, false, true, A::Fear_and_run, false},
        {"civilian", false, true, false, false, true, A::Melee_Fight_and_shooting, true},
        {"gangster", false, true, false, false, true, A::Melee_Fight_and_shooting, true},
        {"gangster", false, false, true, false, true, A::Melee_Fight_and_shooting, true},
        {"police", false, false, true, false, true, A::Melee_Fight_and_shooting, true},
        {"police", false, false, true, false, false, A::Melee_Fight_and_shooting, true},  // no fighter: the hero
        {"army", false, false, false, true, true, A::Wander, false},  // only bystanders' alert moves an army man
        {"thug", false, true, false, false, true, A::Wander, false},
        {"driver", false, false, false, false, true, A::Sit_Car, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.with_fighter ? "" : " without fighter"));
        CombatWorld w;
        Character ch = w.spawn(c.kind, {0.0f, 0.0f, 0.0f});
        ch.brain->run_away = c.run_away;
        ch.brain->can_fight = c.can_fight;
        ch.brain->can_shoot_short_guns = c.short_guns;
        ch.brain->can_shoot_big_guns = c.big_guns;
        ch.brain->just_one_time = true;  // bystanders already alerted: only the own reaction runs
        // Starts without a target, so the final comparison shows whether the reaction chose the
        // hero. It works in both directions: cases marked false fail if the hero is targeted after
        // all.
        ch.brain->target = nullptr;
        // With no fighter given, a police officer still has to find the hero for itself and end up
        // with the same target.
        ch.brain->which_action_behaviour_should_perform_next(c.with_fighter ? w.hero : nullptr, 30);
        EXPECT_EQ(ch.brain->ai_behaviour_action, c.expected);
        EXPECT_EQ(ch.brain->target.get() == w.hero, c.targets_hero);
    }
}

TEST(BrainFight, ArmedCharacterWalksUpWithItsGunShownAndThugNeverShoots) {
    struct Case {
        const char* kind;
        bool short_guns, big_guns;
        bool gun_shown;
    };
    const Case cases[] = {
        {"gangster", true, false, true}, {"police", true, false, true}, {"army", false, true, true},
        {"thug", false, true, false},    {"thug", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CombatWorld w;
        Character ch = w.spawn(c.kind, {0.0f, 0.0f, 0.0f});
        // Fighting by hand is switched off, so the gun class in the table is the only ability left
        // to decide how the character behaves.
        ch.brain->can_fight = false;
        ch.brain->can_shoot_short_guns = c.short_guns;
        ch.brain->can_shoot_big_guns = c.big_guns;
        // Here the alert latch is still clear, unlike in the test of each kind's own reaction.
        // That matters for the army man and the thug: the alert is what brings them into the
        // fight, and with the latch set they would go on wandering.
        ch.brain->which_action_behaviour_should_perform_next(w.hero, 30);
        ASSERT_EQ(ch.brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
        const float start = vc::distance(ch.object->transform().position(), w.hero->transform().position());
        w.run_seconds(3.0f);
        const float now = vc::distance(ch.object->transform().position(), w.hero->transform().position());
        EXPECT_LT(now, start - 1.0f) << "walks up to the hero";
        vc::GameObject* gun = ch.brain->Gun_to_be_active_while_shooting_AI;
        ASSERT_NE(gun, nullptr);
        // A thug walks up like the others but keeps its gun hidden, even though its shooting
        // ability is on.
        EXPECT_EQ(gun->active_self(), c.gun_shown);
        // The animator flags need both things at once, a gun that is shown and an ability of that
        // class. For a thug with short guns, false && true gives false, so neither flag is raised.
        EXPECT_EQ(ch.anim()->get_bool("has_short_guns"), c.gun_shown && c.short_guns);
        EXPECT_EQ(ch.anim()->get_bool("has_big_guns"), c.gun_shown && c.big_guns);
    }
}

TEST(BrainFight, ClosesInAndStartsCombos) {
    CombatWorld w;
    w.hero->transform().set_position({0.0f, 0.0f, 5.0f});
    Character ch = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
    ch.brain->run_away = false;
    ch.brain->can_fight = true;
    ch.brain->which_action_behaviour_should_perform_next(w.hero, 30);
    // Stops at the first frame in which the character closes in, so the distance and the capsule
    // are checked at that moment and not after the fight has moved on. The limit is ten seconds of
    // frames.
    for (int i = 0; i < 60 * 10 && !ch.brain->go_near_to_target; ++i) w.run(1);
    ASSERT_TRUE(ch.brain->go_near_to_target) << "walks up and closes in";
    EXPECT_LE(vc::distance(ch.object->transform().position(), w.hero->transform().position()), 1.1f);
    EXPECT_TRUE(ch.anim()->get_bool("Melee_attack"));
    // The capsule is widened by 0.3 while the character is at close range, and enabling the
    // character later brings the stored radius back.
    EXPECT_FLOAT_EQ(ch.capsule()->radius(), ch.brain->collider_of_enemy_when_fight_radius + 0.3f);
    std::set<std::string> combos_played;
    // The state is sampled on every frame for twelve seconds and the set keeps each name once, so
    // the count that follows is of different combos and not of how often they were played.
    for (int i = 0; i < 60 * 12; ++i) {
        w.run(1);
        combos_played.insert(std::string(ch.anim()->current_state_name(0)));
    }
    int combos = 0;
    for (const char* name : {"Melee_Combo1", "Melee_Combo2", "Melee_Combo3", "Melee_Combo4"})
        combos += combos_played.count(name);
    EXPECT_GE(combos, 2) << "new combos are drawn between blows";
}

TEST(BrainFlee, FleesOnlyFromGrounded) {
    CombatWorld w;
    Character ch = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
    ch.brain->run_away = true;
    ch.brain->can_fight = false;
    // The action is written directly instead of being reached through an attack, so no flee point
    // has been chosen yet and target_pos still holds its zero value.
    ch.brain->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
    // Fleeing waits for the Grounded state. While this state plays, the brain must leave the
    // target point alone even though its action already says to run.
    ch.anim()->play("GetUpFromBack");
    w.run(1);
    EXPECT_EQ(ch.brain->target_pos, vc::Vec3(0.0f)) << "no flee point while getting up";

    ch.anim()->play("Grounded");
    w.run(2);
    EXPECT_NE(ch.brain->target_pos, vc::Vec3(0.0f));
    const vc::Vec3 start = ch.object->transform().position();
    w.run_seconds(2.0f);
    EXPECT_GT(vc::distance(start, ch.object->transform().position()), 1.0f) << "runs";
    // A fleeing character also plays its movement faster, at 1.2.
    EXPECT_FLOAT_EQ(ch.brain->TP_character_ai.m_AnimSpeedMultiplier, 1.2f);
}

TEST(BrainPause, FreezesEveryoneButSeatedDrivers) {
    CombatWorld w;
    Character walker = w.spawn("civilian", {0.0f, 0.0f, 0.0f});
    Character driver = w.make("driver", {4.0f, 0.0f, 0.0f});
    // The flag is static and shared by everything in the game, so the frames run below are what
    // carry its change to each character.
    Pause_functionality::pause = true;
    w.run(1);
    EXPECT_FALSE(walker.anim()->enabled());
    EXPECT_TRUE(walker.body()->is_kinematic());
    EXPECT_FALSE(walker.agent()->enabled());
    // Remembers that the pause has been applied to this character. It is cleared when the
    // character is released, so the next pause can take hold again.
    EXPECT_TRUE(walker.brain->pause_once);
    EXPECT_TRUE(driver.anim()->enabled());
    // A seated driver is passed over by the pause altogether: its animator goes on and the latch
    // stays clear. Its body was already kinematic from sitting down, so that would prove nothing
    // here.
    EXPECT_FALSE(driver.brain->pause_once);

    // Needed for the second half of the test, and it also leaves the static flag cleared for the
    // tests that follow.
    Pause_functionality::pause = false;
    w.run(1);
    EXPECT_TRUE(walker.anim()->enabled());
    EXPECT_FALSE(walker.body()->is_kinematic());
    EXPECT_TRUE(walker.agent()->enabled());
    EXPECT_FALSE(walker.brain->pause_once);
}

TEST(BrainTargets, FindClosestTargetTakesTheNearestActiveOtherObject) {
    CombatWorld w;
    Character ch = w.spawn("gangster", {0.0f, 0.0f, 0.0f});
    // No object has this tag yet. The search then falls back to the character itself, so the
    // target is not null and points at the searcher.
    ch.brain->FindClosestTarget("Pickable");
    EXPECT_EQ(ch.brain->target.get(), ch.object) << "none: the character itself";

    auto pickup = [&](const char* name, vc::Vec3 at, bool active) {
        vc::GameObject& o = w.scene().create_object(name);
        o.set_tag("Pickable");
        o.transform().set_position(at);
        o.set_active(active);
        return &o;
    };
    // At 1 unit this is the closest of all, but it is switched off, so choosing it would mean the
    // search ignores the active state.
    pickup("hidden", {1.0f, 0.0f, 0.0f}, false);
    vc::GameObject* near_one = pickup("near", {3.0f, 0.0f, 0.0f}, true);
    // Also 3 units away, on the opposite side, and created after "near". Creating the two in the
    // other order would change which one wins the tie.
    pickup("tie", {-3.0f, 0.0f, 0.0f}, true);
    pickup("far", {9.0f, 0.0f, 0.0f}, true);
    ch.brain->FindClosestTarget("Pickable");
    EXPECT_EQ(ch.brain->target.get(), near_one) << "nearest active one; the first found wins a tie";
    // The stopping distance depends on the tag searched for: 0 for a pickup, so the character
    // walks right up to it, and 5 for the player at the end of the test.
    EXPECT_FLOAT_EQ(ch.agent()->stopping_distance, 0.0f);

    near_one->set_active(false);
    // Makes the character search again after a pickup has gone. With "near" switched off, "tie" at
    // 3 units beats "far" at 9.
    ch.brain->pickable_disbale_message_call();
    EXPECT_EQ(ch.brain->target->name(), "tie");

    ch.brain->FindClosestTarget("Player");
    EXPECT_EQ(ch.brain->target.get(), w.hero);
    EXPECT_FLOAT_EQ(ch.agent()->stopping_distance, 5.0f);
}

TEST(BrainSetUp, DriverSeatOperationSeatsAnyCharacter) {
    CombatWorld w;
    Character ch = w.spawn("police", {0.0f, 0.0f, 0.0f});
    // Called on a police officer that is already up and walking, to show that taking a seat does
    // not depend on having been made as a driver. Its effects are checked before any frame runs,
    // so they have to happen within the call.
    ch.brain->driver_sit_in_car_functionality();
    EXPECT_EQ(ch.brain->ai_behaviour_action, AI_Behaviour_Actions::Sit_Car);
    EXPECT_TRUE(ch.anim()->get_bool("Sit_Idle_In_Car"));
    EXPECT_TRUE(ch.body()->is_kinematic());
    EXPECT_FALSE(ch.capsule()->enabled());
    EXPECT_FALSE(ch.agent()->enabled());
    w.run(30);
    // Half a second may not be enough for the blend into the sitting pose to finish, so a
    // transition still under way is accepted as well as the finished state.
    EXPECT_TRUE(ch.anim()->is_name("Sit_Idle_In_Car", 0) || ch.anim()->in_transition(0));
}
