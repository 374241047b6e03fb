// Running on stamina: the spend while "Run" is held, the regain, the offer when it runs out,
// the shooting scene that spends nothing, and the field of view widening while running.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "foundation/Pause_functionality.h"
#include "hero/ThirdPersonCharacter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace {

using P = hero::Player_Tps_Controller;

class StaminaTest : public ::testing::Test {
protected:
    StaminaTest() { h.run(1); }
    P& c() { return h.hero(); }
    void hold_run(bool held) { h.input().set_button("Run", held); }
    float fov() { return c().main_cam->field_of_view; }
    vctest::HeroScene h;
};

TEST_F(StaminaTest, running_spends_005_a_frame_only_while_run_is_held_and_regain_stops_at_the_maximum) {
    ASSERT_EQ(c().default_saved_stamina, 100);
    hold_run(true);
    h.run(10);
    EXPECT_NEAR(c().player_stamina, 100.0f - 10 * 0.05f, 1e-3f);
    EXPECT_TRUE(P::run_player);
    EXPECT_FLOAT_EQ(hero::ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier, 1.0f);
    EXPECT_NEAR(c().player_stamina_bar->fill_amount(), c().player_stamina / 100.0f, 1e-5f);

    hold_run(false);
    h.run(10);
    EXPECT_NEAR(c().player_stamina, 99.5f + 10 * 0.01f, 1e-3f);
    EXPECT_FALSE(P::run_player);
    EXPECT_FLOAT_EQ(hero::ThirdPersonCharacter::tp_character->m_Tuning.m_MoveSpeedMultiplier, 0.5f);

    // Just below the maximum one regain passes it (no clamp); from then on nothing is added.
    c().player_stamina = 99.995f;
    h.run(1);
    EXPECT_NEAR(c().player_stamina, 100.005f, 1e-4f);
    h.run(5);
    EXPECT_NEAR(c().player_stamina, 100.005f, 1e-4f);
}

TEST_F(StaminaTest, with_004_left_the_spend_goes_below_zero_and_the_offer_opens_on_the_next_frame) {
    c().player_stamina = 0.04f;
    hold_run(true);
    h.run(1);
    EXPECT_FALSE(P::run_player);  // the spend left -0.01: no run this frame (and the frame's regain adds 0.01)
    EXPECT_LE(c().player_stamina, 0.0f);
    EXPECT_FALSE(c().stamina_reward_panel->active_self());
    EXPECT_FALSE(Pause_functionality::pause);

    h.run(1);
    EXPECT_TRUE(c().stamina_reward_panel->active_self());
    EXPECT_TRUE(Pause_functionality::pause);
    EXPECT_FALSE(P::run_player);
}

TEST_F(StaminaTest, releasing_run_at_004_instead_regains_001_a_frame) {
    c().player_stamina = 0.04f;
    h.run(3);
    EXPECT_NEAR(c().player_stamina, 0.07f, 1e-5f);
    EXPECT_FALSE(c().stamina_reward_panel->active_self());
}

TEST_F(StaminaTest, the_two_answers_to_the_stamina_offer) {
    struct Case {
        const char* answer;
        float before;
        float after;
    };
    // Watching refills (10 + 100, no clamp) and the second third is not added above the maximum;
    // declining gives a third of the maximum (integer division: 33).
    const Case cases[] = {{"watch_reward_stamina", 10.0f, 110.0f},
                          {"cross_stamina", 10.0f, 43.0f},
                          {"watch_reward_stamina", 100.0f, 100.0f},
                          {"cross_stamina", -0.01f, 32.99f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer);
        c().player_stamina = k.before;
        c().stamina_reward_panel->set_active(true);
        Pause_functionality::pause = true;
        ASSERT_TRUE(c().call(k.answer));
        EXPECT_NEAR(c().player_stamina, k.after, 1e-3f);
        EXPECT_FALSE(c().stamina_reward_panel->active_self());
        EXPECT_FALSE(Pause_functionality::pause);
    }
}

TEST(StaminaInTheShootingScene, third_spends_nothing_and_runs_while_stamina_lasts) {
    for (const char* scene : {"third", "Third"}) {
        SCOPED_TRACE(scene);
        vctest::HeroScene h(scene);
        h.run(1);
        EXPECT_EQ(P::shooting_level, std::string(scene) == "third");
        h.input().set_button("Run", true);
        h.run(20);
        EXPECT_TRUE(P::run_player);
        if (P::shooting_level) {
            EXPECT_FLOAT_EQ(h.hero().player_stamina, 100.0f);
        } else {
            EXPECT_NEAR(h.hero().player_stamina, 99.0f, 1e-3f);
        }
    }
}

TEST_F(StaminaTest, the_field_of_view_blends_towards_72_while_running_and_back_towards_65) {
    const float dt = 1.0f / 60.0f;
    ASSERT_FLOAT_EQ(fov(), 65.0f);
    hold_run(true);
    h.run(1);
    EXPECT_NEAR(fov(), 65.0f + (72.0f - 65.0f) * dt * 5.0f, 1e-4f);
    h.run(200);
    EXPECT_NEAR(fov(), 72.0f, 1e-3f);

    // A wider view (a zoom-out) is left alone while running.
    c().main_cam->field_of_view = 80.0f;
    h.run(5);
    EXPECT_FLOAT_EQ(fov(), 80.0f);

    hold_run(false);
    h.run(1);
    EXPECT_NEAR(fov(), 80.0f + (65.0f - 80.0f) * dt * 5.0f, 1e-4f);
    h.run(200);
    EXPECT_NEAR(fov(), 65.0f, 1e-3f);

    // A long frame takes the whole way, never past it.
    EXPECT_FLOAT_EQ(P::blend_field_of_view(65.0f, 72.0f, 1.0f, 5.0f), 72.0f);
}

}  // namespace
