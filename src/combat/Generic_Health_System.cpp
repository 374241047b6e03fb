/*
 * Takes damage for one character and carries out its death. The damage methods share one path:
 * ignore the dead, lower the health, return while some is left, then pay, hide the gun, report and
 * schedule the switch-off; they differ in how much of the body they shut down. start() has to run
 * first, since it finds the sibling components and saves the health that on_enable() restores.
 * Each sibling may be absent and is tested before use.
 */
#include "combat/Generic_Health_System.h"

#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/HeroLink.h"
#include "combat/RagdollHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace combat {

Generic_Health_System::Generic_Health_System() {
    // The delayed calls below reach Enemy_Off by this name, so the strings must stay equal.
    bind("Enemy_Off", &Generic_Health_System::Enemy_Off);
    bind("health_system_AI", [this](const vc::OpArg& a) { health_system_AI(a.as_int()); });
    bind("health_system_AI_Melee_Death", [this](const vc::OpArg& a) { health_system_AI_Melee_Death(a.as_int()); });
    bind("health_system_AI_Melee_force_fantacy_Death",
         &Generic_Health_System::health_system_AI_Melee_force_fantacy_Death);
    bind("health_system_ai_ragdoll", [this](const vc::OpArg& a) { health_system_ai_ragdoll(a.as_int()); });
}

void Generic_Health_System::start() {
    ragdoll_script = game_object().get_component<RagdollHelper>();
    agent = game_object().get_component<vc::NavMeshAgent>();
    enemy_subscribe = game_object().get_component<EnemySubscribe>();
    rb = game_object().get_component<vc::Rigidbody>();
    collider_capsule = game_object().get_component<vc::CapsuleCollider>();
    this_object_default_health_save = health;
    created_ = true;
}

void Generic_Health_System::on_enable() {
    // Before start() the shared default may still be 0, and a character given 0 would count as
    // dead and ignore all damage.
    if (created_) health = this_object_default_health_save;
}

void Generic_Health_System::spawn_money_and_pay() {
    if (money_pay_off) scene().instantiate(*money_pay_off, transform().position(), vc::kIdentity);
    if (enemy_subscribe) hero_link::set_how_much_person_can_pay(scene(), enemy_subscribe->how_much_it_can_pay);
}

void Generic_Health_System::hide_gun() {
    if (enemy_subscribe && enemy_subscribe->Gun_to_be_active_while_shooting_AI)
        enemy_subscribe->Gun_to_be_active_while_shooting_AI->set_active(false);
}

void Generic_Health_System::mission_report() {
    // Only characters marked as mission enemies are reported, and a scene without CombatHooks
    // skips the report.
    if (!enemy_subscribe || !enemy_subscribe->mission_enemy) return;
    if (const CombatHooks* hooks = scene().find_system<CombatHooks>()) hooks->report_mission_death(*this);
}

void Generic_Health_System::health_system_AI(int damage) {
    if (health <= 0) return;  // dead already: a blow to the body must not die, pay and report again
    health -= damage;
    // Exactly 0 is dead: health 10 survives a blow of 9 but not one of 10.
    if (health > 0) return;
    if (agent) {
        agent->speed = 0.0f;
        agent->set_enabled(false);
    }
    spawn_money_and_pay();
    hide_gun();
    if (enemy_subscribe) enemy_subscribe->set_enabled(false);
    // With the capsule off nothing would hold the body up, so it is made kinematic and gravity no
    // longer moves it.
    if (rb) rb->set_is_kinematic(true);
    if (collider_capsule) collider_capsule->set_enabled(false);
    mission_report();
    invoke("Enemy_Off", 5.0f);
}

void Generic_Health_System::health_system_AI_Melee_Death(int damage) {
    if (health <= 0) return;  // dead already: a blow to the body must not die, pay and report again
    health -= damage;
    if (health > 0) return;
    // Done only once the blow has killed, so the hero keeps its target while the character lives.
    hero_link::clear_melee_target();
    if (agent) agent->speed = 0.0f;
    spawn_money_and_pay();
    if (agent) agent->set_enabled(false);
    hide_gun();
    if (enemy_subscribe) enemy_subscribe->set_enabled(false);
    if (rb) rb->set_is_kinematic(true);
    if (collider_capsule) collider_capsule->set_enabled(false);
    mission_report();
    invoke("Enemy_Off", 5.0f);
}

// Kills whatever health is left. The agent is only slowed to 0; the capsule, the body and
// EnemySubscribe are left as they are until Enemy_Off.
void Generic_Health_System::health_system_AI_Melee_force_fantacy_Death() {
    if (health <= 0) return;  // dead already: a blow to the body must not die, pay and report again
    health = 0;
    hero_link::clear_melee_target();
    if (agent) agent->speed = 0.0f;
    spawn_money_and_pay();
    hide_gun();
    mission_report();
    invoke("Enemy_Off", 5.0f);
}

void Generic_Health_System::health_system_ai_ragdoll(int damage) {
    if (health <= 0) return;  // dead already: a blow to the body must not die, pay and report again
    health -= damage;
    if (health > 0) {
        // A survivor is taken out of the ragdoll state; only a death leaves it ragdolled.
        if (ragdoll_script) ragdoll_script->set_ragdolled(false);
        return;
    }
    hide_gun();
    spawn_money_and_pay();
    if (enemy_subscribe) enemy_subscribe->set_enabled(false);
    if (ragdoll_script) ragdoll_script->set_ragdolled(true);
    if (collider_capsule) collider_capsule->set_enabled(false);
    mission_report();
    invoke("Enemy_Off", 5.0f);
}

void Generic_Health_System::Enemy_Off() {
    // The finisher and ragdoll deaths have not made the body kinematic yet; for the other two this
    // repeats the setting.
    if (rb) rb->set_is_kinematic(true);
    game_object().set_active(false);
}

}  // namespace combat
