// Damage, the health offer, its two answers, the two revives with the balance arithmetic, and
// the teleport back to the start 2 seconds after a revive.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "combat/RagdollHelper.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "hero/FreeLookCam.h"
#include "hero/ThirdPersonUserControl.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"

namespace {

using P = hero::Player_Tps_Controller;

// Shared by the tests below. GoogleTest builds a new fixture object for each test, so each gets
// its own HeroScene, but the balance, the pause flag, robot_ball and retrieve_now are reached
// through static names rather than through the scene.
class HealthTest : public ::testing::Test {
protected:
    // One frame passes before a test body starts.
    HealthTest() { h.run(1); }
    P& c() { return h.hero(); }
    vc::Time& time() { return h.world.engine->time(); }
    // The reference is checked first, so a panel that is missing counts as hidden.
    // EXPECT_FALSE(shown(x)) therefore also passes for an absent panel, while EXPECT_TRUE proves
    // that it exists.
    bool shown(const vc::Weak<vc::GameObject>& o) { return o && o->active_self(); }
    // Dies and declines the offer, so the revive panel is up.
    void knocked_out() {
        // Far more than the 100 health of a full hero, so one blow is enough: 100 - 1000 = -900.
        // Health stays there until something refills it.
        c().player_health_functionality(1000);
        c().cross_health();
    }
    vctest::HeroScene h;
};

TEST_F(HealthTest, damage_lowers_health_and_the_offer_opens_once_with_time_stopped) {
    // The numbers below all start from 100, so another default ends the test here.
    ASSERT_EQ(c().default_saved_health, 100);
    EXPECT_FLOAT_EQ(c().player_health_functionality(0), 100.0f);  // only refreshes the bar
    EXPECT_FLOAT_EQ(c().player_health_bar->fill_amount(), 1.0f);
    // 100 - 80 = 20, and the bar shows the share that is left: 20 / 100 = 0.2.
    EXPECT_FLOAT_EQ(c().player_health_functionality(80), 20.0f);
    EXPECT_FLOAT_EQ(c().player_health_bar->fill_amount(), 0.2f);
    EXPECT_FALSE(shown(c().health_reward_panel));

    // 20 - 30 = -10. Health is not clamped at zero, but the bar is drawn empty.
    EXPECT_FLOAT_EQ(c().player_health_functionality(30), -10.0f);
    EXPECT_TRUE(shown(c().health_reward_panel));
    EXPECT_FLOAT_EQ(time().time_scale(), 0.0f);
    EXPECT_FLOAT_EQ(c().player_health_bar->fill_amount(), 0.0f);

    // Time stands still while the offer is open: nothing the hero scheduled runs.
    c().invoke("Restart", 0.5f);
    // 120 frames are 2 real seconds, four times the delay of the call, yet with time scale 0 the
    // delay does not count down.
    h.run(120);
    EXPECT_TRUE(c().is_invoking("Restart"));

    // Once the revive panel shows, further hits lower health but open nothing.
    c().cross_health();
    EXPECT_FALSE(shown(c().health_reward_panel));
    EXPECT_TRUE(shown(c().lose_panel));
    EXPECT_FLOAT_EQ(time().time_scale(), 1.0f);
    // Declining refilled nothing, so the hit counts from -10.
    EXPECT_FLOAT_EQ(c().player_health_functionality(5), -15.0f);
    EXPECT_FALSE(shown(c().health_reward_panel));
    EXPECT_FLOAT_EQ(time().time_scale(), 1.0f);
}

TEST_F(HealthTest, watching_for_health_refills_it_and_still_shows_the_revive_panel) {
    Money::set(40);
    // 100 - 150 = -50, which opens the offer that the next line answers.
    c().player_health_functionality(150);
    c().watch_reward_health();
    EXPECT_FLOAT_EQ(c().player_health, 100.0f);
    EXPECT_FLOAT_EQ(c().player_health_bar->fill_amount(), 1.0f);
    EXPECT_FALSE(shown(c().health_reward_panel));
    EXPECT_TRUE(shown(c().lose_panel));
    EXPECT_FLOAT_EQ(time().time_scale(), 1.0f);
    // The controller takes over the balance when the revive panel opens. 40 is not negative, so
    // the paid revive is on offer.
    EXPECT_EQ(c().getting_score, 40);
    EXPECT_TRUE(c().retrieve_money_btn->interactable);
    EXPECT_FALSE(Pause_functionality::pause);  // on foot the hero goes limp instead of pausing

    // In football form the answer pauses the game instead.
    P::robot_ball = true;
    // Hidden by hand so that the second answer, like the first, starts with no revive panel up.
    c().lose_panel->set_active(false);
    c().watch_reward_health();
    EXPECT_TRUE(Pause_functionality::pause);
}

TEST_F(HealthTest, declining_shows_the_price_of_the_money_revive_unless_the_balance_is_negative) {
    struct Case {
        int balance;
        bool usable;
        const char* label;
    };
    // The price is a quarter of the balance in whole dollars: 1003 / 4 = 250 and 7 / 4 = 1. The
    // negative balance comes last, after a case that left the button usable, so it shows that the
    // button is switched off.
    const Case cases[] = {
        {1000, true, "-250$"}, {1003, true, "-250$"}, {7, true, "-1$"}, {0, true, "-0$"}, {-8, false, "-0$"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.balance);
        Money::set(k.balance);
        // A hit opens no offer while the revive panel is up, so the panel of the previous case has
        // to go first.
        c().lose_panel->set_active(false);
        // Puts back a known text, or the price of the previous case would still stand there when
        // the revive is refused.
        c().money_revive_deduction_text->text = "-0$";
        // Nothing revives the hero in this loop, so from the second case on the blow lands on
        // health that is already below zero.
        c().player_health_functionality(1000);
        c().cross_health();
        EXPECT_TRUE(shown(c().lose_panel));
        EXPECT_EQ(c().getting_score, k.balance);
        EXPECT_EQ(c().retrieve_money_btn->interactable, k.usable);
        EXPECT_EQ(c().money_revive_deduction_text->text, k.label);  // a refused revive keeps the old text
    }
}

TEST_F(HealthTest, the_money_revive_costs_a_quarter_of_the_balance_rounded_toward_zero) {
    struct Case {
        int balance;
        int after;
        const char* label;
    };
    // The new balance is the old one less its truncated quarter: 1003 - 250 = 753 and 7 - 1 = 6.
    // With 3 the quarter is 0, so the revive is free.
    const Case cases[] = {{1003, 753, "$753"}, {7, 6, "$6"}, {0, 0, "$0"}, {3, 3, "$3"}, {1000, 750, "$750"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.balance);
        Money::set(k.balance);
        knocked_out();
        // Set by hand, because falling on foot does not pause. The check below then proves that
        // the revive clears the flag.
        Pause_functionality::pause = true;
        c().Retrieve_with_money();
        EXPECT_EQ(Money::balance(), k.after);
        EXPECT_EQ(c().total_score_gameplay->text, k.label);
        EXPECT_EQ(c().total_score_market->text, k.label);
        EXPECT_FALSE(Pause_functionality::pause);
        EXPECT_FLOAT_EQ(c().player_health, 100.0f);
        EXPECT_TRUE(P::retrieve_now);
        // 130 frames are about 2.17 seconds. The wait also hides the revive panel, without which
        // the next case could not open its offer.
        h.run(130);  // Restart, 2 seconds later
        EXPECT_FALSE(P::retrieve_now);
        EXPECT_FALSE(shown(c().lose_panel));
    }
}

TEST_F(HealthTest, a_negative_balance_refuses_the_money_revive) {
    Money::set(-100);
    knocked_out();
    c().Retrieve_with_money();
    EXPECT_EQ(Money::balance(), -100);
    EXPECT_FALSE(P::retrieve_now);
    EXPECT_LT(c().player_health, 0.0f);
    // Long enough for a Restart to have run, had the refused revive scheduled one.
    h.run(130);
    EXPECT_TRUE(shown(c().lose_panel));
}

TEST_F(HealthTest, both_revives_teleport_the_hero_to_its_start_2_seconds_later_and_retarget_the_rig) {
    for (const char* revive : {"Retrieve_with_money", "Retrieve_With_Rewarded_video"}) {
        SCOPED_TRACE(revive);
        Money::set(800);
        // About 10.8 from the origin, so the teleport cannot be mistaken for a small drift.
        h.hero_object().transform().set_position(vc::Vec3{6.0f, 0.0f, 9.0f});
        h.run(2);
        knocked_out();
        h.run(30);  // lying there
        ASSERT_TRUE(c().call(revive));
        h.run(1);  // the video revive runs at the next timed calls, within this frame
        EXPECT_TRUE(P::retrieve_now);
        // The money revive takes 800 / 4 = 200, and the video revive leaves the balance alone.
        EXPECT_EQ(Money::balance(), std::string(revive) == "Retrieve_with_money" ? 600 : 800);
        auto* rig = c().free_look_cam_script.get();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->Target(), &h.hero_object());  // given no target, the rig found the hero again

        h.run(110);  // about 1.85 s: not yet
        EXPECT_TRUE(P::retrieve_now);
        EXPECT_GT(vc::distance(h.hero_object().transform().position(), vc::Vec3{0.0f}), 5.0f);
        // 1 + 110 + 15 = 126 frames, or 2.1 seconds, just past the delay.
        h.run(15);
        EXPECT_FALSE(P::retrieve_now);
        EXPECT_LT(vc::distance(h.hero_object().transform().position(), c().player_default_home_pos), 0.05f);
        EXPECT_FALSE(shown(c().lose_panel));
        EXPECT_EQ(rig->Target(), &h.hero_object());
        h.run(30);  // and it stays there: the body went with it
        EXPECT_LT(vc::distance(h.hero_object().transform().position(), c().player_default_home_pos), 0.05f);
    }
}

TEST_F(HealthTest, an_answered_offer_leaves_the_hero_limp_until_a_revive_gets_it_up) {
    using State = combat::RagdollHelper::RagdollState;
    auto* ragdoll = h.hero_object().get_component<combat::RagdollHelper>();
    ASSERT_NE(ragdoll, nullptr);
    // The controller has to hold this very component, or the states read below would say nothing
    // about what it does.
    ASSERT_EQ(c().ragdoll_script_functionality.get(), ragdoll);
    Money::set(400);
    c().player_health_functionality(120);
    EXPECT_EQ(ragdoll->state, State::animated);  // the offer alone does not drop the hero
    c().watch_reward_health();
    // The answer has refilled health to 100, yet the hero lies limp: health alone does not tell
    // whether it is on its feet.
    EXPECT_EQ(ragdoll->state, State::ragdolled);

    // Limp: the sticks and the jump button reach nothing.
    const vc::Vec3 lying = h.hero_object().transform().position();
    h.input().set_axis("Vertical", 1.0f);
    h.input().set_button("Jump", true);
    h.run(60);
    // Both inputs are released before the revive, so that nothing held down moves the hero once it
    // is up.
    h.input().set_button("Jump", false);
    h.input().set_axis("Vertical", 0.0f);
    EXPECT_FALSE(h.hero_object().get_component<hero::ThirdPersonUserControl>()->m_Jump);
    // The slack leaves room for the limp body to settle.
    EXPECT_LT(vc::distance(h.hero_object().transform().position(), lying), 0.5f);

    c().Retrieve_with_money();
    EXPECT_EQ(Money::balance(), 300);
    // The revive ends the limp state at once, but the animated state is only required after the
    // 2.5 seconds that follow, which include the teleport.
    EXPECT_NE(ragdoll->state, State::ragdolled);
    h.run(150);
    EXPECT_EQ(ragdoll->state, State::animated);
    EXPECT_FALSE(c().rb->is_kinematic());
    EXPECT_LT(vc::distance(h.hero_object().transform().position(), c().player_default_home_pos), 0.1f);
    // On its feet again: it walks.
    h.input().set_axis("Vertical", 1.0f);
    h.run(90);
    EXPECT_GT(h.hero_object().transform().position().z, 1.0f);
}

TEST_F(HealthTest, buttons_of_the_panels_reach_the_controller_by_name) {
    // The paid revive takes 100 / 4 = 25, which leaves the 75 expected at the end.
    Money::set(100);
    c().player_health_functionality(200);
    vc::GameObject* cross = h.world.scene().find("CrossHealth");
    ASSERT_NE(cross, nullptr);
    cross->get_component<vc::Button>()->click();
    EXPECT_TRUE(shown(c().lose_panel));
    // Looked up after the first click, which has brought up the panel that offers the paid revive.
    vc::GameObject* pay = h.world.scene().find("RetrieveMoney");
    ASSERT_NE(pay, nullptr);
    pay->get_component<vc::Button>()->click();
    EXPECT_EQ(Money::balance(), 75);
    EXPECT_TRUE(P::retrieve_now);
}

}  // namespace
