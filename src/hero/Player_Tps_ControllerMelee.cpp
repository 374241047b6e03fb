// The hero controller's melee: choosing a combo set, the hit events that the attack animations
// call when a fist or foot lands, the force finisher with its push, slow motion and the super
// kick that throws a traffic car.
#include <string>

#include "combat/CarHealth.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace hero {

using controller_parts::show;

namespace {
constexpr int kSurroundingRadius = 30;  // how far a blow alerts the struck character's neighbours
}

// The table is a function-local static, so its rows are built on the first call and stay at the
// same address afterwards. The bound operations keep references to the rows, so a table returned
// by value would leave them dangling. A row holds what melee_hit needs for one event, so a new
// strike that fits the existing kinds needs a row here and no new method.
const std::vector<Player_Tps_Controller::HitEvent>& Player_Tps_Controller::hit_events() {
    using L = Limb;
    using K = BlowKind;
    // clang-format off
    static const std::vector<HitEvent> table = {
        {"LeftPunchHitAnim",         L::Left_hand,  0.15f, "Hit_Front_Weak",              10, false, K::Light,    false, true},
        {"LeftPunchHitRoundAnim",    L::Left_hand,  0.15f, "Hit_High_Front_Right_Medium", 10, true,  K::Light,    false, true},
        {"Hit_Rabbit_Punch_Left",    L::Left_hand,  0.15f, "Hit_Hight_Left_Weak",         10, true,  K::Light,    false, false},
        {"RightPunchHitAnim",        L::Right_hand, 0.15f, "Hit_Front_Medium",            10, false, K::Light,    false, true},
        {"Right_Punch_Overhand",     L::Right_hand, 0.15f, "Hit_Front_MidFront_Medium",   15, false, K::Light,    false, true},
        {"Hit_Rabbit_Punch_Right",   L::Right_hand, 0.15f, "Hit_Hight_Right_Weak",        15, false, K::Light,    false, false},
        {"LeftKickMidHitAnim",       L::Left_foot,  0.15f, "Hit_MidLeft_Weak",            20, false, K::Light,    false, true},
        {"LeftKickMidComboHitAnim",  L::Left_foot,  0.15f, "Hit_MidLeft_Stagger",         20, false, K::Light,    false, true},
        {"RightKickUpperHitAnim",    L::Right_foot, 0.15f, "Hit_HighUpper_Weak",          20, false, K::Light,    false, true},
        {"RightKickMidHitAnim",      L::Right_foot, 0.15f, "Hit_Mid_Kick_Right_Weak",     20, false, K::Light,    false, true},
        {"Mid_kickRound_left",       L::Left_foot,  0.15f, "Back_Force_KO",               20, false, K::Force,    false, true},
        {"Superpunch_Right",         L::Right_hand, 0.15f, "Back_Force_KO",               20, false, K::Force,    false, true},
        {"RightKickDownHitAnim",     L::Right_foot, 0.15f, "Down_Back_KO",                20, false, K::Knockout, true,  true},
        {"RightKickLowRoundHitAnim", L::Right_foot, 0.2f,  "Low_KO_Right",                20, false, K::Knockout, true,  true},
        {"Hit_Right_Kick_Uppercut",  L::Right_foot, 0.2f,  "UpperKO_Flip",                20, false, K::Force,    false, true},
    };
    // clang-format on
    return table;
}

// Operations are registered under text names, so renaming a method is harmless while changing a
// string breaks whatever invokes it.
void Player_Tps_Controller::bind_melee_operations() {
    bind("fight_combo1_Equipped", [this](const vc::OpArg& a) { fight_combo1_Equipped(a.as_object()); });
    bind("fight_combo2_Equipped", [this](const vc::OpArg& a) { fight_combo2_Equipped(a.as_object()); });
    bind("fight_combo3_Equipped", [this](const vc::OpArg& a) { fight_combo3_Equipped(a.as_object()); });
    // The lambda captures the row by reference, and one handler serves the whole table.
    for (const HitEvent& e : hit_events()) {
        bind(e.name, [this, &e](const vc::OpArg&) { melee_hit(e); });
    }
    bind("Left_Punch_Sound_Effect", &Player_Tps_Controller::Left_Punch_Sound_Effect);
    bind("Right_Punch_Sound_Effect", &Player_Tps_Controller::Right_Punch_Sound_Effect);
    bind("Left_Kick_Sound_Effect", &Player_Tps_Controller::Left_Kick_Sound_Effect);
    bind("Right_Kick_Sound_Effect", &Player_Tps_Controller::Right_Kick_Sound_Effect);
    bind("Heavy_melee_punch_kick", &Player_Tps_Controller::Heavy_melee_punch_kick);
    // slow_mo_effect is a routine with a wait inside, so it is handed to start_routine instead of
    // being bound like the plain methods.
    bind("slow_mo_effect", [this](const vc::OpArg&) { start_routine(slow_mo_effect()); });
    bind("super_kick", &Player_Tps_Controller::super_kick);
    bind("Super_Kick_Event", &Player_Tps_Controller::Super_Kick_Event);
}

// ---------------------------------------------------------------- combo sets

namespace {

// Shared by the three combo choices. It puts a held gun away first, then records the set, then
// refreshes the icons and the bullet counter.
void choose_combo_set(Player_Tps_Controller& c, Melee_Combos_Selection set, vc::GameObject* icon) {
    // gun_name_selected serves both as the sign that a gun is chosen and as the name of its
    // animator flag. It must therefore be cleared after set_bool has used it.
    if (!c.gun_name_selected.empty()) {
        if (c.m_Animator) c.m_Animator->set_bool(c.gun_name_selected, false);
        for (Guns& g : c.guns) {
            if (g.Gun) g.Gun->set_active(false);
        }
        c.gun_name_selected.clear();
    }
    c.melee_combo_selected = set;
    c.melee_attack = true;
    // The second and third sets are saved under separate keys, so saving one leaves the other's
    // entry alone. The first set writes nothing.
    if (set == Melee_Combos_Selection::melee_combo2) Save_Playerpref::Save_string("Combo2", "Combo2");
    if (set == Melee_Combos_Selection::melee_combo3) Save_Playerpref::Save_string("Combo3", "Combo3");
    // Hiding comes before showing, because the chosen icon may itself be in this list and would
    // otherwise end up hidden.
    for (const vc::Weak<vc::GameObject>& i : c.instant_selection_icons) show(i, false);
    if (icon) icon->set_active(true);
    show(c.bullets_counter_object, false);
    c.cross_instant_action_panel();
}

}  // namespace

void Player_Tps_Controller::fight_combo1_Equipped(vc::GameObject* icon) {
    choose_combo_set(*this, Melee_Combos_Selection::melee_combo1, icon);
}
void Player_Tps_Controller::fight_combo2_Equipped(vc::GameObject* icon) {
    choose_combo_set(*this, Melee_Combos_Selection::melee_combo2, icon);
}
void Player_Tps_Controller::fight_combo3_Equipped(vc::GameObject* icon) {
    choose_combo_set(*this, Melee_Combos_Selection::melee_combo3, icon);
}

// ---------------------------------------------------------------- hit events

void Player_Tps_Controller::melee_hit(const HitEvent& e) {
    // Indexed by the numeric value of Limb, as is the sound array below. Both must follow the
    // order of the enum, or a blow would be tested at one limb and sound like another.
    const vc::Weak<vc::GameObject>* limbs[] = {&Left_hand, &Right_hand, &Left_foot, &Right_foot};
    const vc::Weak<vc::GameObject>& limb = *limbs[static_cast<int>(e.limb)];
    // Without the limb there is no place to test, so the event ends with no sound, damage or slow
    // motion.
    if (!limb) return;
    const vc::AudioClipRef* impacts[] = {&left_punch_hit_audio, &right_punch_hit_audio, &left_kick_hit_audio,
                                         &right_kick_hit_audio};
    const vc::AudioClipRef& impact = *impacts[static_cast<int>(e.limb)];

    auto& physics = scene().system<vc::PhysicsWorld>();
    const vc::LayerMask enemy_layer = physics.layers().layer_mask({"Enemy"});
    const std::vector<vc::Collider*> found =
        physics.overlap_sphere(limb->transform().position(), e.radius, enemy_layer);
    // The colliders are copied into weak handles because handling one volume can remove another
    // that is still to come in the list.
    hit_front_hurt_boxes.clear();
    for (vc::Collider* c : found) hit_front_hurt_boxes.emplace_back(c);

    // Force blows count as knockouts too, so "Superpunch_Right" gets the slow motion and the
    // offence report as well as its own push.
    const bool knockout = e.kind != BlowKind::Light;
    for (const vc::Weak<vc::Collider>& volume : hit_front_hurt_boxes) {
        if (!volume) continue;  // an earlier blow of this event switched it off for good
        vc::GameObject& hit_object = volume->game_object();
        // Depending on the row, the blow acts on the topmost object of the hierarchy or on the
        // very object that carries the collider. The animator, health and brain are all looked up
        // on that choice.
        vc::GameObject& struck = e.root ? hit_object.transform().root().game_object() : hit_object;
        play_once(audio_source, impact);
        if (e.kind == BlowKind::Force) {
            // These come from the object that was hit, not from struck, and melee_late_update
            // pushes this body during the finisher. With several volumes in reach, the last one
            // handled stays cached.
            cache_rigidbody_enemy.reset(hit_object.get_component<vc::Rigidbody>());
            cache_ragdoll_helper_check_body_collision.reset(hit_object.get_component<combat::RagdollHelper>());
        }
        if (knockout) {
            // This precedes the damage, so the capsule goes off whatever health is left
            // afterwards.
            if (auto* capsule = hit_object.get_component<vc::CapsuleCollider>()) capsule->set_enabled(false);
        }
        auto* anim = struck.get_component<vc::Animator>();
        // A light blow shows its reaction before the damage is applied. A knockout waits until
        // afterwards, when the remaining health is known.
        if (!knockout && anim) anim->play(e.reaction);
        // The struck character is turned to face the hero about the vertical axis. With the hero
        // at (0,0,0) and the target at (3,1,4), the difference (-3,-1,-4) is flattened to
        // (-3,0,-4) and normalized to (-0.6,0,-0.8). The length check avoids normalizing a zero
        // vector when one stands directly above the other.
        vc::Vec3 to_hero = transform().position() - struck.transform().position();
        to_hero.y = 0.0f;
        if (vc::length(to_hero) > 1e-4f) struck.transform().set_rotation(vc::look_rotation(vc::normalized(to_hero)));
        if (e.shake) Heavy_melee_punch_kick();
        camera_instant_default();
        if (melee_blood) {
            melee_blood->transform().set_position(limb->transform().position());
            melee_blood->set_active(true);
            if (auto* p = melee_blood->get_component<vc::ParticleSystem>()) p->play();
        }
        auto* health = struck.get_component<combat::Generic_Health_System>();
        if (health) health->health_system_AI_Melee_Death(e.damage);
        if (knockout) {
            // Health is read after the damage call, so this reaction plays just for a character
            // that survived the blow.
            if (health && health->health > 0 && anim) anim->play(e.reaction);
            start_routine(slow_mo_effect());
            if (e.sets_health && anim && health) anim->set_integer("Health", health->health);
        }
        auto* brain = struck.get_component<combat::EnemySubscribe>();
        if (brain) brain->which_action_behaviour_should_perform_next(&game_object(), kSurroundingRadius);
        // Started after the brain has been told of the blow, so the Death action set by the
        // routine comes later than anything that call sets.
        if (e.kind == BlowKind::Force) start_routine(fighting_force(&struck));
        if (knockout) scene().system<combat::CombatHooks>().report_offence();
    }
}

// The four swing sounds make no overlap test, so they play whether or not the blow lands. The
// impact sounds belong to melee_hit.
void Player_Tps_Controller::Left_Punch_Sound_Effect() {
    play_once(audio_source, left_punch_idle_audio);
}
void Player_Tps_Controller::Right_Punch_Sound_Effect() {
    play_once(audio_source, right_punch_idle_audio);
}
void Player_Tps_Controller::Left_Kick_Sound_Effect() {
    play_once(audio_source, left_kick_idle_audio);
}
void Player_Tps_Controller::Right_Kick_Sound_Effect() {
    play_once(audio_source, right_kick_idle_audio);
}

void Player_Tps_Controller::Heavy_melee_punch_kick() {
    if (shakeit) shakeit->start_routine(shakeit->shake_melee(0.1f));
}

// ---------------------------------------------------------------- finisher, slow motion

vc::Routine Player_Tps_Controller::fighting_force(vc::GameObject* enemy) {
    if (!enemy) co_return;
    // The enemy may be destroyed during the wait, so the raw pointer is used before it and this
    // handle after it.
    vc::Weak<vc::GameObject> target(enemy);
    if (auto* brain = enemy->get_component<combat::EnemySubscribe>())
        brain->ai_behaviour_action = AI_Behaviour_Actions::Death;
    // Opens the period in which melee_late_update pushes the cached body.
    fighting_fantasy = true;
    if (auto* health = enemy->get_component<combat::Generic_Health_System>())
        health->health_system_AI_Melee_force_fantacy_Death();
    co_await vc::wait_seconds(wait);
    // Cleared before the target is checked, so the push ends even if the enemy no longer exists.
    fighting_fantasy = false;
    if (!target) co_return;
    if (auto* ragdoll = target->get_component<combat::RagdollHelper>()) ragdoll->set_ragdolled(true);
}

// A force finisher keeps the enemy flying in the direction of the blow until it goes limp.
void Player_Tps_Controller::melee_late_update() {
    if (fighting_fantasy && cache_ragdoll_helper_check_body_collision && cache_rigidbody_enemy &&
        cache_ragdoll_helper_check_body_collision->state == combat::RagdollHelper::RagdollState::animated) {
        // The push follows the body's present velocity, so a body at rest gets none. With a delta
        // time of 0.02 the factor is 0.8, and a speed of 5 gives an impulse of 4.
        cache_rigidbody_enemy->add_force(cache_rigidbody_enemy->velocity() * 40.0f * time().delta_time(),
                                         vc::ForceMode::Impulse);
    }
}

// Each knock-out starts its own; overlapping ones end when the first of them ends.
vc::Routine Player_Tps_Controller::slow_mo_effect() {
    play_once(audio_source, Slowmotion_soundeffect);
    time().set_time_scale(0.1f);
    // The physics step shrinks with the time scale. 0.1 / 0.002 gives 50 steps per real second,
    // the same as 1 / 0.02 at normal speed, so movement stays smooth.
    time().set_fixed_delta_time(0.1f * 0.02f);
    // Counts the routines that are inside their wait, which is how on_disable knows that a slow
    // motion was cut short.
    ++slow_motions_running_;
    co_await vc::wait_seconds(0.1f);
    --slow_motions_running_;
    // Fixed normal values are written instead of those found on entry, since a routine that began
    // during another would have found 0.1 and put that back.
    time().set_time_scale(1.0f);
    time().set_fixed_delta_time(0.02f);
}

// Routines stop when the hero is switched off (the football form puts the body away): a slow
// motion cut short so would leave the whole game slowed for good.
void Player_Tps_Controller::on_disable() {
    // With no slow motion under way the time scale is left alone, as other code such as the offer
    // panels sets it too.
    if (slow_motions_running_ == 0) return;
    // Stopped routines never reach their own decrement, so the count is reset here.
    slow_motions_running_ = 0;
    time().set_time_scale(1.0f);
    time().set_fixed_delta_time(0.02f);
}

// ---------------------------------------------------------------- super kick

void Player_Tps_Controller::super_kick() {
    if (m_Animator) m_Animator->play("SuperKick");
}

// The effect of the kick, separate from super_kick, which merely starts the animation.
void Player_Tps_Controller::Super_Kick_Event() {
    if (Right_foot) {
        auto& physics = scene().system<vc::PhysicsWorld>();
        for (vc::Collider* c : physics.overlap_sphere(Right_foot->transform().position(), 0.3f)) {
            // The overlap test has no layer mask, so the tag picks out the cars.
            if (!c->game_object().compare_tag("AI_Cars")) continue;
            // The lift is added after normalizing. For a car straight ahead at the same height,
            // (0,0,1) becomes (0,0.1,1), and times 60 that is a velocity change of (0,6,60),
            // independent of the car's mass.
            vc::Vec3 direction = vc::normalized(c->transform().position() - transform().position()) + vc::kUp * 0.1f;
            vc::GameObject& car = c->transform().root().game_object();
            if (auto* body = car.get_component<vc::Rigidbody>())
                body->add_force(direction * 60.0f, vc::ForceMode::VelocityChange);
            if (combat::CarHealth* health = combat::CarHealth::of_car_volume(c->game_object()))
                health->set_Car_health(10.0f);
            play_once(audio_source, right_kick_hit_audio);
            // Stops at the first car volume, so a car with several colliders is not launched more
            // than once by one kick.
            break;
        }
    }
    // The button is hidden even when the kick met no car.
    show(kick_btn, false);
}

}  // namespace hero
