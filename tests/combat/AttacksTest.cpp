// The characters' attacks against the real hero, with real physics and navigation: the shooting
// decision (range, line of sight, the football form), a clip with its reloads run down to giving
// the gun up with the top-up after a reload, shots and blows on the hero, and the police re-arm.
#include <gtest/gtest.h>

#include "hero/FightScene.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"

namespace {

using vctest::FightScene;

// A police officer (always armed) `distance` ahead of the hero, fighting it.
combat::EnemySubscribe& officer_fighting(FightScene& f, float distance) {
    combat::EnemySubscribe& c = f.character("police", {0.0f, 0.0f, distance});
    c.which_action_behaviour_should_perform_next(&f.hero().game_object(), 30);
    return c;
}

TEST(AiShooting, the_decision_follows_range_and_line_of_sight) {
    struct Case {
        const char* what;
        float distance;
        bool wall;
        bool fires;
    };
    const Case cases[] = {
        {"out of range", 40.0f, false, false},
        {"in range, in sight", 9.0f, false, true},
        {"in range, behind a wall", 9.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightScene f;
        if (c.wall) {
            vctest::add_block(f.s(), "Wall", {0.0f, 1.5f, 4.5f}, {6.0f, 3.0f, 0.4f}, foundation::layers::kBuildings);
        }
        combat::EnemySubscribe& cop = officer_fighting(f, c.distance);
        cop.agent->speed = 0.0f;
        f.run(20);
        // Check the decision itself, frame by frame, where the character stands.
        cop.Shooting_AI_overall();
        EXPECT_EQ(cop.anim->get_bool("Have_Bullets"), c.fires);
        if (c.fires) {
            EXPECT_TRUE(cop.anim->get_bool(cop.which_gun_animation_will_run));
            EXPECT_FLOAT_EQ(cop.agent->stopping_distance, cop.default_stoppingdistance) << "stands to shoot";
            EXPECT_EQ(combat::EnemySubscribe::get_target_for_bullets_to_go_towards.get(), &f.hero().game_object());
        } else if (c.wall) {
            EXPECT_FLOAT_EQ(cop.agent->stopping_distance, 1.0f) << "walks on to find a shot";
        } else {
            EXPECT_FALSE(cop.anim->get_bool(cop.which_gun_animation_will_run)) << "gun shown, not aimed";
        }
    }
}

TEST(AiShooting, in_football_form_the_ball_is_the_target) {
    FightScene f;
    auto& h = f.hero();
    vc::GameObject& ball = f.s().create_object("Football");
    ball.set_tag("player_football");
    ball.set_layer(foundation::layers::kPlayer);
    ball.transform().set_position({0.0f, 0.5f, 0.0f});
    ball.add_component<vc::SphereCollider>().set_radius(0.5f);
    h.robot_football.reset(&ball);
    h.game_object().set_active(false);  // the hero's body is put away while it is a ball
    ::hero::Player_Tps_Controller::robot_ball = true;
    combat::EnemySubscribe& cop = f.character("police", {0.0f, 0.0f, 8.0f});
    cop.which_action_behaviour_should_perform_next(nullptr, 30);
    f.run(10);
    ASSERT_EQ(cop.target.get(), &ball);
    cop.Shooting_AI_overall();
    EXPECT_TRUE(cop.anim->get_bool("Have_Bullets"));
    EXPECT_EQ(combat::EnemySubscribe::get_target_for_bullets_to_go_towards.get(), &ball);
    ::hero::Player_Tps_Controller::robot_ball = false;
}

// A clip of 3 with 2 reloads: shots run it down, a reload of 2 seconds refills it, the refills
// scheduled on the later reload frames top it up again after shots, and when the last clip is
// empty the gun is put away for good.
TEST(AiShooting, a_clip_runs_down_through_its_reloads_to_giving_the_gun_up) {
    FightScene f;
    combat::EnemySubscribe& cop = officer_fighting(f, 8.0f);
    cop.agent->speed = 0.0f;
    cop.selected_local_bullets = cop.selected_local_bullets_remain_default = 3;
    cop.selected_max_reload = 2;
    const float health_before = f.hero().player_health;
    bool reloaded = false, topped_up = false;
    int previous = cop.selected_local_bullets, shots = 0;
    for (int frame = 0; frame < 60 * 30 && cop.can_shoot_short_guns; ++frame) {
        f.run(1);
        const int now = cop.selected_local_bullets;
        if (now < previous) shots += previous - now;
        if (now > previous && previous == 0) reloaded = true;
        if (now > previous && previous > 0) topped_up = true;  // refilled while bullets were left
        EXPECT_FALSE(cop.anim->get_bool("Reloading") && cop.anim->get_bool("Have_Bullets"));
        previous = now;
    }
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(topped_up);
    EXPECT_GE(shots, 6) << "two clips at least";
    EXPECT_FALSE(cop.can_shoot_short_guns);
    EXPECT_FALSE(cop.can_shoot_big_guns);
    EXPECT_FALSE(cop.Gun_to_be_active_while_shooting_AI->active_self()) << "the gun is put away";
    EXPECT_FALSE(cop.anim->get_bool("Have_Bullets"));
    EXPECT_LE(cop.selected_max_reload, 0);
    EXPECT_LT(f.hero().player_health, health_before) << "the shots hurt the hero";
}

TEST(AiShooting, a_shot_at_the_hero_hurts_it_and_shows_blood_from_the_shared_pool) {
    FightScene f;
    combat::EnemySubscribe& cop = officer_fighting(f, 6.0f);
    cop.target = &f.hero().game_object();
    auto& h = f.hero();
    // An empty pool grows rather than showing nothing.
    h.all_blood_impacts_spawned.clear();
    const float before = h.player_health;
    cop.selected_local_bullets = 5;
    cop.Shoot_Event();
    EXPECT_FLOAT_EQ(h.player_health, before - static_cast<float>(cop.selected_gun_damage));
    EXPECT_TRUE(h.m_Animator->get_bool("player_hit_impact"));
    ASSERT_EQ(h.all_blood_impacts_spawned.size(), 1u);
    EXPECT_TRUE(h.all_blood_impacts_spawned[0]->active_self());
    EXPECT_EQ(cop.selected_local_bullets, 4);
    EXPECT_LE(std::abs(combat::EnemySubscribe::rotation_random_shoot.x), 0.09f);
    // An empty clip fires nothing, even if the firing animation passes one more event.
    cop.selected_local_bullets = 0;
    cop.Shoot_Event();
    EXPECT_EQ(cop.selected_local_bullets, 0);
    EXPECT_FLOAT_EQ(h.player_health, before - static_cast<float>(cop.selected_gun_damage));
}

TEST(AiMelee, each_blow_on_the_hero_plays_its_reaction_and_deals_its_damage) {
    struct Case {
        const char* handler;
        const char* reaction;
        int damage;
    };
    const Case cases[] = {
        {"LeftPunchHitAnim", "Hit_Front_Weak", 1},
        {"RightPunchHitAnim", "Hit_Front_Medium", 1},
        {"MidKickLeftHitAnim", "Hit_MidLeft_Medium", 2},
        {"LeftPunchHitRoundAnim", "Hit_High_Front_Right_Medium", 2},
        {"RightKickMidHitAnim", "Hit_Mid_Kick_Right_Weak", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        FightScene f;
        auto& h = f.hero();
        combat::EnemySubscribe& thug = f.character("thug", {0.0f, 0.0f, 3.0f});
        // The limbs reach into the hero's capsule.
        for (vc::Transform* limb : {thug.Left_hand, thug.Right_hand, thug.Left_foot, thug.Right_foot}) {
            ASSERT_NE(limb, nullptr);
        }
        vc::Transform* limb =
            std::string(c.handler).find("Kick") != std::string::npos
                ? (std::string(c.handler).find("Left") != std::string::npos ? thug.Left_foot : thug.Right_foot)
                : (std::string(c.handler).find("Left") != std::string::npos ? thug.Left_hand : thug.Right_hand);
        // Stand the limb inside the hero: the thug is moved so that its limb is at the hero's waist.
        const vc::Vec3 offset = h.transform().position() + vc::Vec3{0.0f, 0.9f, 0.0f} - limb->position();
        thug.transform().set_position(thug.transform().position() + offset);
        const float before = h.player_health;
        ASSERT_TRUE(thug.call(c.handler));
        EXPECT_FLOAT_EQ(h.player_health, before - static_cast<float>(c.damage));
        EXPECT_TRUE(h.m_Animator->is_name(c.reaction)) << h.m_Animator->current_state_name();
        EXPECT_TRUE(thug.melee_blood->active_self());
    }
}

TEST(AiMelee, a_blow_that_reaches_two_player_volumes_counts_twice) {
    FightScene f;
    auto& h = f.hero();
    vc::GameObject& extra = f.s().create_object("ExtraVolume", &h.game_object());
    extra.set_tag("Player");
    extra.transform().set_local_position({0.0f, 0.9f, 0.0f});
    extra.add_component<vc::SphereCollider>().set_radius(0.3f);
    combat::EnemySubscribe& thug = f.character("thug", {0.0f, 0.0f, 3.0f});
    const vc::Vec3 offset = h.transform().position() + vc::Vec3{0.0f, 0.9f, 0.0f} - thug.Left_hand->position();
    thug.transform().set_position(thug.transform().position() + offset);
    const float before = h.player_health;
    thug.LeftPunchHitAnim();
    EXPECT_FLOAT_EQ(h.player_health, before - 2.0f);
}

TEST(AiShooting, the_police_spawner_rearms_officers_and_army_men_only) {
    FightScene f;
    combat::EnemySubscribe& cop = f.character("police", {5.0f, 0.0f, 5.0f});
    combat::EnemySubscribe& thug = f.character("thug", {-5.0f, 0.0f, 5.0f});
    cop.selected_local_bullets = 0;
    cop.selected_max_reload = 0;
    thug.selected_local_bullets = 0;
    cop.bullets_spawn_again_when_finished_and_respawn_enemy();
    thug.bullets_spawn_again_when_finished_and_respawn_enemy();
    EXPECT_EQ(cop.selected_local_bullets, cop.selected_local_bullets_remain_default);
    EXPECT_GT(cop.selected_local_bullets, 0);
    EXPECT_GT(cop.selected_max_reload, 0);
    EXPECT_EQ(thug.selected_local_bullets, 0);
}

}  // namespace
