// The hero's melee with the real prefab, real characters and real physics: the hit table, the
// knock-outs, the force finisher with its push, slow motion and its overlaps, the super kick, and
// choosing a combo set.
#include <gtest/gtest.h>

#include "FightScene.h"
#include "combat/RagdollHelper.h"
#include "foundation/Save_Playerpref.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using vctest::FightScene;
using P = hero::Player_Tps_Controller;
using Kind = P::BlowKind;

// Turns the limb named in a table row into the hero's own object, so a character can be placed
// where that blow will search. The hero's four limb references must be set, since they are
// dereferenced unchecked. The return after the switch gives a value outside the cases a valid
// object too.
vc::GameObject& limb_of(P& h, P::Limb limb) {
    switch (limb) {
        case P::Limb::Left_hand:
            return *h.Left_hand;
        case P::Limb::Right_hand:
            return *h.Right_hand;
        case P::Limb::Left_foot:
            return *h.Left_foot;
        case P::Limb::Right_foot:
            return *h.Right_foot;
    }
    return *h.Right_hand;
}

// A kinematic character just in front of the limb, its capsule around the limb's point. The hero
// holds still (kinematic) so that the touch of the two capsules knocks nobody over.
// With `crowded`, its navigation agent and its fall are off, so that a neighbour standing in
// it neither parts from it nor knocks it over.
combat::EnemySubscribe& character_at(FightScene& f, vc::GameObject& limb, const std::string& kind = "gangster",
                                     bool crowded = false) {
    f.hero().rb->set_is_kinematic(true);
    vc::Vec3 feet = limb.transform().position() + vc::Vec3{0.0f, 0.0f, 0.25f};
    // The limb hangs at some height, but the character has to stand on the ground.
    feet.y = 0.0f;
    combat::EnemySubscribe& c = f.character(kind, feet);
    // Keeps the character from being moved by forces. A test that wants to see it pushed must make
    // the body dynamic again, as the finisher test does.
    c.game_object().get_component<vc::Rigidbody>()->set_is_kinematic(true);
    c.transform().set_position(feet);
    if (crowded) {
        c.agent->set_enabled(false);
        c.health_script->ragdoll_script->set_enabled(false);
    }
    f.run(1);
    return c;
}

// Searches the hero's table by name. ASSERT macros cannot be used in a function that returns a
// value, so an unknown name records a failure and hands back the first entry. The caller carries
// on with a valid reference, which needs a table that is not empty.
const P::HitEvent& event_named(const std::string& name) {
    for (const P::HitEvent& e : P::hit_events()) {
        if (e.name == name) return e;
    }
    ADD_FAILURE() << name;
    return P::hit_events().front();
}

// What one hit event is expected to do. The event name serves three times: to find the hero's
// entry, to call the event, and to name the generated test, so it must be unique among the rows.
struct Row {
    const char* event;
    P::Limb limb;
    float radius;
    // The animation state the struck character must be in right after the blow.
    const char* reaction;
    // Taken from a health of 100, so 20 leaves 80.
    int damage;
    Kind kind;
    // Whether the blow also hands the remaining health to the character's animator, in its
    // "Health" integer.
    bool sets_health;
    bool shake;
};

using L = P::Limb;
// clang-format off
const Row kTable[] = {
    {"LeftPunchHitAnim",         L::Left_hand,  0.15f, "Hit_Front_Weak",              10, Kind::Light,    false, true},
    {"LeftPunchHitRoundAnim",    L::Left_hand,  0.15f, "Hit_High_Front_Right_Medium", 10, Kind::Light,    false, true},
    {"Hit_Rabbit_Punch_Left",    L::Left_hand,  0.15f, "Hit_Hight_Left_Weak",         10, Kind::Light,    false, false},
    {"RightPunchHitAnim",        L::Right_hand, 0.15f, "Hit_Front_Medium",            10, Kind::Light,    false, true},
    {"Right_Punch_Overhand",     L::Right_hand, 0.15f, "Hit_Front_MidFront_Medium",   15, Kind::Light,    false, true},
    {"Hit_Rabbit_Punch_Right",   L::Right_hand, 0.15f, "Hit_Hight_Right_Weak",        15, Kind::Light,    false, false},
    {"LeftKickMidHitAnim",       L::Left_foot,  0.15f, "Hit_MidLeft_Weak",            20, Kind::Light,    false, true},
    {"LeftKickMidComboHitAnim",  L::Left_foot,  0.15f, "Hit_MidLeft_Stagger",         20, Kind::Light,    false, true},
    {"RightKickUpperHitAnim",    L::Right_foot, 0.15f, "Hit_HighUpper_Weak",          20, Kind::Light,    false, true},
    {"RightKickMidHitAnim",      L::Right_foot, 0.15f, "Hit_Mid_Kick_Right_Weak",     20, Kind::Light,    false, true},
    {"Mid_kickRound_left",       L::Left_foot,  0.15f, "Back_Force_KO",               20, Kind::Force,    false, true},
    {"Superpunch_Right",         L::Right_hand, 0.15f, "Back_Force_KO",               20, Kind::Force,    false, true},
    {"RightKickDownHitAnim",     L::Right_foot, 0.15f, "Down_Back_KO",                20, Kind::Knockout, true,  true},
    {"RightKickLowRoundHitAnim", L::Right_foot, 0.2f,  "Low_KO_Right",                20, Kind::Knockout, true,  true},
    {"Hit_Right_Kick_Uppercut",  L::Right_foot, 0.2f,  "UpperKO_Flip",                20, Kind::Force,    false, true},
};
// clang-format on

class HitTable : public ::testing::TestWithParam<Row> {};

// Compares the row with the hero's own entry first, then calls the event on a real character. A
// light blow only costs health and plays a reaction. The other two kinds also slow time, count as
// an offence and switch off the character's capsule; a knock-out leaves a survivor, while a force
// blow kills.
TEST_P(HitTable, each_hit_event_lands_as_the_table_says) {
    const Row& r = GetParam();
    const P::HitEvent& e = event_named(r.event);
    EXPECT_EQ(e.limb, r.limb);
    EXPECT_FLOAT_EQ(e.radius, r.radius);
    EXPECT_EQ(e.kind, r.kind);

    FightScene f;
    P& h = f.hero();
    combat::EnemySubscribe& enemy = character_at(f, limb_of(h, r.limb));
    // More than any row's damage, so a health of 0 afterwards can only come from the finisher and
    // not from the blow itself.
    enemy.health_script->health = 100;
    ASSERT_TRUE(h.call(r.event));
    // Exactly one box: the sphere around the limb found this character and nothing else. The
    // checks below rely on it.
    ASSERT_EQ(h.hit_front_hurt_boxes.size(), 1u);

    // No frame runs between the blow and the checks, so everything below has to happen within the
    // call.
    const vc::Time& t = f.scene.world.engine->time();
    const bool shaking = h.shakeit->shaking();
    EXPECT_EQ(shaking, r.shake);
    if (r.kind == Kind::Light) {
        EXPECT_EQ(enemy.health_script->health, 100 - r.damage);
        EXPECT_TRUE(enemy.anim->is_name(r.reaction)) << enemy.anim->current_state_name();
        EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
        EXPECT_EQ(f.offences, 0);
        EXPECT_TRUE(enemy.m_Capsule->enabled());
    } else {
        EXPECT_TRUE(enemy.anim->is_name(r.reaction)) << "a survivor plays the knock-out";
        EXPECT_FLOAT_EQ(t.time_scale(), 0.1f);
        // The physics step shrinks with the time scale: 0.02 × 0.1 = 0.002. Physics therefore
        // keeps stepping at its usual rate in real time while the game is slowed.
        EXPECT_FLOAT_EQ(t.fixed_delta_time(), 0.002f);
        EXPECT_EQ(f.offences, 1);
        EXPECT_FALSE(enemy.m_Capsule->enabled());
        if (r.sets_health) {
            EXPECT_EQ(enemy.anim->get_integer("Health"), 100 - r.damage);
        }
        // A force blow ends in the finisher: dead at once.
        EXPECT_EQ(enemy.health_script->health, r.kind == Kind::Force ? 0 : 100 - r.damage);
    }
    // A character that survives, whether from a light blow or a knock-out, turns to fighting.
    EXPECT_EQ(enemy.ai_behaviour_action,
              r.kind == Kind::Force ? AI_Behaviour_Actions::Death : AI_Behaviour_Actions::Melee_Fight_and_shooting);
}

INSTANTIATE_TEST_SUITE_P(Melee, HitTable, ::testing::ValuesIn(kTable),
                         [](const auto& info) { return std::string(info.param.event); });

TEST(HeroMelee, the_table_has_every_event_once) {
    // Each row already looks up its event by name and the row names all differ, so equal sizes
    // mean that the hero's table holds no extra or doubled entry.
    EXPECT_EQ(P::hit_events().size(), std::size(kTable));
}

// The other side of the table test, where the victim survives. Slow motion and the offence come
// with the blow itself, whereas the knock-out animation needs a character that is still alive.
TEST(HeroMelee, a_knock_out_on_a_character_it_kills_plays_no_knock_out) {
    FightScene f;
    P& h = f.hero();
    combat::EnemySubscribe& enemy = character_at(f, *h.Right_foot);
    // Less than the blow's 20 damage: 15 - 20 = -5, which is kept as it is and not raised to 0.
    enemy.health_script->health = 15;
    const std::string before(enemy.anim->current_state_name());
    h.call("RightKickDownHitAnim");
    EXPECT_EQ(enemy.health_script->health, -5);
    EXPECT_FALSE(enemy.anim->is_name("Down_Back_KO"));
    EXPECT_FLOAT_EQ(f.scene.world.engine->time().time_scale(), 0.1f);
    EXPECT_EQ(f.offences, 1);
}

TEST(HeroMelee, the_force_finisher_pushes_the_enemy_and_it_goes_limp_one_second_later) {
    FightScene f;
    P& h = f.hero();
    combat::EnemySubscribe& enemy = character_at(f, *h.Right_hand);
    enemy.health_script->health = 100;
    vc::Rigidbody* body = enemy.game_object().get_component<vc::Rigidbody>();
    // The helper left the body kinematic, and a kinematic body would not respond to the push.
    body->set_is_kinematic(false);
    h.call("Superpunch_Right");
    EXPECT_TRUE(enemy.anim->is_name("Back_Force_KO"));
    EXPECT_EQ(enemy.health_script->health, 0);
    EXPECT_TRUE(h.fighting_fantasy);
    // The hero keeps hold of the body it struck, since the push goes on in the frames after the
    // blow.
    EXPECT_EQ(h.cache_rigidbody_enemy.get(), body);
    EXPECT_FALSE(enemy.health_script->ragdoll_script->ragdolled());
    // While it flies, each frame adds its own velocity × 40 × frame time.
    body->set_velocity(vc::Vec3{0.0f, 0.0f, 2.0f});
    f.run(2);
    EXPECT_GT(body->velocity().z, 2.0f);
    // One second of game time (slowed by the blow's slow motion at first) later it goes limp.
    f.run_seconds(0.5f);
    EXPECT_FALSE(enemy.health_script->ragdoll_script->ragdolled());
    f.run_seconds(2.0f);
    EXPECT_TRUE(enemy.health_script->ragdoll_script->ragdolled());
    // The flag that was set by the blow is cleared by the time the enemy is limp.
    EXPECT_FALSE(h.fighting_fantasy);
}

// Each call waits out its own 0.1 seconds and then restores normal time, without regard to another
// that is still running. The second call therefore does not prolong the first.
TEST(HeroMelee, overlapping_slow_motions_end_when_the_first_ends) {
    FightScene f;
    P& h = f.hero();
    vc::Time& t = f.scene.world.engine->time();
    h.call("slow_mo_effect");
    EXPECT_FLOAT_EQ(t.time_scale(), 0.1f);
    f.run(30);  // half a real second: 0.05 s of slowed game time
    h.call("slow_mo_effect");
    EXPECT_FLOAT_EQ(t.time_scale(), 0.1f);
    // 30 + 36 = 66 frames, or 1.1 real seconds. The first slow motion needs 60 frames at a tenth
    // of the speed, so it has ended with a few to spare.
    f.run(36);  // the first one's 0.1 s is over; the second is still waiting
    EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(t.fixed_delta_time(), 0.02f);
    // Long enough for the second to end as well. Its own restore finds time already normal and
    // changes nothing.
    f.run(60);
    EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
}

// The football form switches the hero's body off, which stops its routines: a slow motion cut
// short must not leave the game slowed.
TEST(HeroMelee, switching_the_hero_off_mid_slow_motion_restores_normal_time) {
    FightScene f;
    P& h = f.hero();
    vc::Time& t = f.scene.world.engine->time();
    h.call("slow_mo_effect");
    // 10 frames at a tenth of the speed are about 0.017 seconds of game time, so the routine is
    // still well within its 0.1.
    f.run(10);
    ASSERT_FLOAT_EQ(t.time_scale(), 0.1f);
    // The checks follow without a frame in between, so normal time has to come back during the
    // switch-off itself.
    h.game_object().set_active(false);
    EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(t.fixed_delta_time(), 0.02f);
    f.run(60);
    EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
}

TEST(HeroMelee, a_light_blow_hits_every_enemy_in_its_sphere_and_an_empty_sphere_does_nothing) {
    FightScene f;
    P& h = f.hero();
    // Nobody stands near the hand yet. The list of boxes stays empty and the camera still, so the
    // shake depends on a hit and not on the swing.
    h.call("LeftPunchHitAnim");
    EXPECT_TRUE(h.hit_front_hurt_boxes.empty());
    EXPECT_FALSE(h.shakeit->shaking());

    // Both characters are put at the same place around the hand, hence the crowded setup:
    // otherwise they would part or knock each other over before the blow.
    combat::EnemySubscribe& a = character_at(f, *h.Left_hand, "gangster", true);
    combat::EnemySubscribe& b = character_at(f, *h.Left_hand, "police", true);
    a.health_script->health = b.health_script->health = 50;
    h.call("LeftPunchHitAnim");
    // The list is filled anew by the second blow, and each character in it loses the full 10: the
    // damage is not shared out.
    EXPECT_EQ(h.hit_front_hurt_boxes.size(), 2u);
    EXPECT_EQ(a.health_script->health, 40);
    EXPECT_EQ(b.health_script->health, 40);
    EXPECT_TRUE(a.anim->is_name("Hit_Front_Weak"));
    EXPECT_TRUE(b.anim->is_name("Hit_Front_Weak"));
}

TEST(HeroMelee, the_super_kick_throws_the_first_car_in_reach) {
    FightScene f;
    P& h = f.hero();
    h.kick_btn->set_active(true);
    // Called with no car in the scene, to show that the button is hidden whether or not the kick
    // finds something.
    h.Super_Kick_Event();
    EXPECT_FALSE(h.kick_btn->active_self()) << "no car: only the button goes";

    // 2.1 ahead of the foot, far beyond the 0.15 or 0.2 of the punches and kicks in the table: the
    // super kick has a longer reach of its own.
    vctest::TestCar& car = f.car(h.Right_foot->transform().position() + vc::Vec3{0.0f, 0.0f, 2.1f});
    car.Car_health = 100.0f;
    // The kick without a car has hidden the button, so it must be shown again for the check below
    // to mean anything.
    h.kick_btn->set_active(true);
    h.Super_Kick_Event();
    EXPECT_FLOAT_EQ(car.Car_health, 10.0f);
    EXPECT_FALSE(h.kick_btn->active_self());
    // Read right after the kick with no frame run, so the car has its speed as soon as the call
    // returns.
    const vc::Vec3 v = car.game_object().get_component<vc::Rigidbody>()->velocity();
    EXPECT_GT(v.z, 50.0f) << "thrown away from the hero";
    EXPECT_GT(v.y, 0.0f);
}

// Starts with a rifle in hand, so each trace of it has something to lose: the gun object, the
// animator flag, the selected name and the bullet counter. The chosen set is then kept both in the
// controller and in the saved preferences.
TEST(HeroMelee, choosing_a_combo_set_puts_the_gun_away_and_marks_the_set) {
    FightScene f;
    P& h = f.hero();
    h.Equipped("Rifle");
    h.m_Animator->set_bool("Rifle", true);
    // Any of the selection icons would do as the one to be marked. The call receives it and has to
    // leave it switched on.
    vc::GameObject* icon = h.instant_selection_icons.back().get();
    h.fight_combo2_Equipped(icon);
    EXPECT_FALSE(h.guns[1].Gun->active_self());
    EXPECT_FALSE(h.m_Animator->get_bool("Rifle"));
    EXPECT_TRUE(h.gun_name_selected.empty());
    EXPECT_FALSE(h.bullets_counter_object->active_self());
    EXPECT_TRUE(h.melee_attack);
    EXPECT_EQ(h.melee_combo_selected, Melee_Combos_Selection::melee_combo2);
    // The choice is saved under the set's own name, with that same name as the value.
    EXPECT_EQ(Save_Playerpref::Get_Save_string("Combo2"), "Combo2");
    EXPECT_TRUE(icon->active_self());
}

// "Punch" picks the first set and plays its attacks, whose events land the blows.
TEST(HeroMelee, the_punch_button_plays_a_combo_whose_events_land) {
    // The enemy is placed by distance from the hero and not with character_at, because here the
    // animation carries the hand forward and fires the hit event itself.
    FightScene f;
    P& h = f.hero();
    // A gun in hand first, so that the empty name checked below shows the punch button putting it
    // away.
    h.Equipped("Pistol");
    // Squarely in front of the hero, where the jab lands.
    combat::EnemySubscribe& enemy = f.character("gangster", {0.0f, 0.0f, 0.8f});
    // With both bodies kinematic and the enemy's agent off, the gap of 0.8 stays as it is until
    // the jab arrives.
    enemy.game_object().get_component<vc::Rigidbody>()->set_is_kinematic(true);
    enemy.agent->set_enabled(false);
    h.rb->set_is_kinematic(true);
    // Enough to outlast several blows, should more than one of the combo land within the second.
    enemy.health_script->health = 500;
    f.scene.input().set_button("Punch", true);
    // The button is down for a single frame, as in a short tap, and the combo has to go on after
    // its release.
    f.run(1);
    f.scene.input().set_button("Punch", false);
    EXPECT_TRUE(h.melee_attack);
    EXPECT_TRUE(h.gun_name_selected.empty());
    // After one frame the animator may still be blending into the attack, so a running transition
    // is accepted too.
    EXPECT_TRUE(h.m_Animator->is_name("Combo1_Attack1") || h.m_Animator->in_transition());
    f.run_seconds(1.0f);
    // Only a loss is checked, not its size, since how many blows land in that second depends on
    // the animation's timing.
    EXPECT_LT(enemy.health_script->health, 500) << "the jab's hit event found the enemy";
}

}  // namespace
