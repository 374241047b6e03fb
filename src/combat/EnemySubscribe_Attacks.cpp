// The characters' attacks, on their brain: the per-frame shooting decision of an armed
// character (range, line of sight, the football form, reloads and giving the gun up), the single
// shot fired by the firing animation with its spread, hit tests, damage and effects, the melee
// blows of the combo animations on the hero, the characters' sounds and the police re-arm.
#include <string>

#include "combat/CarHealth.h"
#include "combat/EnemySubscribe.h"
#include "combat/HeroLink.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

namespace combat {

namespace {
// Used both by the shooting decision and by the shot itself, so the two agree on which tags count
// as a car.
bool is_car_tag(const std::string& tag) {
    return tag == "AI_Cars" || tag == "Five_Star";
}
}  // namespace

// Registers each operation under a string. invoke("Refill_Bullets", ...) below reaches its method
// through such a name, so a string here and the places that call it must change together.
void EnemySubscribe::bind_attack_operations() {
    bind("Shoot_Event", &EnemySubscribe::Shoot_Event);
    bind("Refill_Bullets", &EnemySubscribe::Refill_Bullets);
    bind("target_rotation_axis", &EnemySubscribe::target_rotation_axis);
    bind("LeftPunchHitAnim", &EnemySubscribe::LeftPunchHitAnim);
    bind("RightPunchHitAnim", &EnemySubscribe::RightPunchHitAnim);
    bind("MidKickLeftHitAnim", &EnemySubscribe::MidKickLeftHitAnim);
    bind("LeftPunchHitRoundAnim", &EnemySubscribe::LeftPunchHitRoundAnim);
    bind("RightKickMidHitAnim", &EnemySubscribe::RightKickMidHitAnim);
    bind("Left_Punch_Sound_Effect", &EnemySubscribe::Left_Punch_Sound_Effect);
    bind("Right_Punch_Sound_Effect", &EnemySubscribe::Right_Punch_Sound_Effect);
    bind("Left_Kick_Sound_Effect", &EnemySubscribe::Left_Kick_Sound_Effect);
    bind("Right_Kick_Sound_Effect", &EnemySubscribe::Right_Kick_Sound_Effect);
    bind("walksound", &EnemySubscribe::walksound);
    bind("walksound2", &EnemySubscribe::walksound2);
    bind("walksound_withgun", &EnemySubscribe::walksound_withgun);
    bind("walksound_withgun2", &EnemySubscribe::walksound_withgun2);
    bind("ReloadSound", &EnemySubscribe::ReloadSound);
    bind("bullets_spawn_again_when_finished_and_respawn_enemy",
         &EnemySubscribe::bullets_spawn_again_when_finished_and_respawn_enemy);
}

// ---- Shooting decision ----

vc::Vec3 EnemySubscribe::aim_point() const {
    // Shoot_Event computes its direction before it tests the target, so this fallback keeps that
    // calculation from dereferencing null.
    if (!target) return transform().position();
    if (hero_link::robot_ball()) return target->transform().position();
    // The rig is looked up on the target object itself. If the rig or its spine bone is absent,
    // the aim falls through to a point one unit above the target's position.
    if (auto* rig = target->get_component<vc::HumanoidRig>()) {
        if (vc::Transform* spine = rig->get_bone_transform(vc::HumanBone::Spine)) return spine->position();
    }
    return target->transform().position() + vc::Vec3{0.0f, 1.0f, 0.0f};
}

// Sets the animator flags and the agent's stopping distance; it fires nothing itself. The tests
// run in order: range, clear line, bullets in the clip, clips left. Each outcome that keeps the
// gun writes Have_Bullets and Reloading together, so no stale pair from an earlier frame remains.
void EnemySubscribe::Shooting_AI_overall() {
    if (!agent || !target) return;
    if (agent->remaining_distance() > distance_to_shoot) {
        // Out of range: the gun is shown but not aimed.
        if (anim) {
            if (!which_gun_animation_will_run.empty()) anim->set_bool(which_gun_animation_will_run, false);
            anim->set_bool("Reloading", false);
            anim->set_bool("Have_Bullets", false);
        }
        return;
    }
    // Shoot_Event picks the same origin and aim point, so the line tested here is the one fired
    // along, apart from the spread.
    const vc::Vec3 origin = shooting_origin ? shooting_origin->position() : transform().position();
    vc::RaycastHit hit;
    // The ray does not stop at the aim point: its length is unlimited, and `seen` means only that
    // something in shoot_layer was struck. What was struck still has to be checked by tag.
    const bool seen = scene().system<vc::PhysicsWorld>().raycast(origin, aim_point() - origin, hit, vc::kInfinity,
                                                                 static_cast<vc::LayerMask>(shoot_layer));
    bool clear_shot = false;
    if (hero_link::robot_ball()) {
        if (seen) {
            // This lasts only if a clear shot follows. When another object is struck, the block
            // for a missing clear shot replaces the value with 1.
            agent->stopping_distance = default_stoppingdistance;
            if (hit.collider->game_object().compare_tag("player_football")) {
                get_target_for_bullets_to_go_towards.reset(&hit.collider->game_object());
                clear_shot = true;
            }
        }
    } else {
        // The hero driving a traffic or police car is shot at through the car.
        const bool in_car = is_car_tag(target->transform().root().game_object().tag());
        if (seen || in_car) agent->stopping_distance = default_stoppingdistance;
        // With the hero in a car the ray's result is not needed, and `hit` must not be read then,
        // because the ray may have struck nothing. The `seen` test guards the collider access in
        // the other case.
        if (in_car || (seen && hit.collider->game_object().compare_tag("Player"))) {
            get_target_for_bullets_to_go_towards = target;
            clear_shot = true;
        }
    }
    if (!clear_shot) {
        // Walk on until the hero is in sight or close combat begins.
        agent->stopping_distance = 1.0f;
        if (anim) {
            anim->set_bool("Have_Bullets", false);
            anim->set_bool("Reloading", false);
        }
        return;
    }
    if (selected_local_bullets > 0) {
        // Re-arms the latch in Shoot_Event, so that the next time the clip runs empty one more
        // clip is counted off.
        reload_once = false;
        if (anim && !which_gun_animation_will_run.empty()) anim->set_bool(which_gun_animation_will_run, true);
        // Lets a later Refill_Bullets fill the clip again; the first refill that runs sets this
        // latch.
        ai_shoot_eventcall_once = false;
        if (anim) {
            anim->set_bool("Have_Bullets", true);
            anim->set_bool("Reloading", false);
        }
        // Turning happens only on this path: a character that is reloading or has no clear shot is
        // not rotated here.
        target_rotation_axis();
        return;
    }
    // The count was already lowered when the clip ran empty. Starting from 2, the first empty clip
    // leaves 1 and reloads, the second leaves 0 and ends up here, so two clips are fired in all.
    if (selected_max_reload <= 0) {
        // Out of clips: the gun is given up for good and the character fights bare-handed.
        Change_behaviour_AI_from_shooting_Imediate();
        can_shoot_short_guns = false;
        can_shoot_big_guns = false;
        return;
    }
    if (anim) {
        if (!which_gun_animation_will_run.empty()) anim->set_bool(which_gun_animation_will_run, true);
        anim->set_bool("Reloading", true);
        anim->set_bool("Have_Bullets", false);
    }
    // Scheduled on every frame of the reload, so several refills are pending at once.
    invoke("Refill_Bullets", 2.0f);
}

// Runs from the delayed calls of the reload. The first one fills the clip and sets the latch;
// while it is set, further calls change nothing. The clip count is not touched here, as
// Shoot_Event has already lowered it.
void EnemySubscribe::Refill_Bullets() {
    if (ai_shoot_eventcall_once) return;
    ai_shoot_eventcall_once = true;
    selected_local_bullets = selected_local_bullets_remain_default;
}

void EnemySubscribe::target_rotation_axis() {
    if (!target) return;
    // The height difference stays in the direction, so the character also tilts towards a target
    // above or below it.
    const vc::Vec3 to = target->transform().position() - transform().position();
    // A vector of nearly zero length has no direction to normalise, so a character standing on its
    // target keeps its rotation.
    if (vc::length(to) > 1e-4f) transform().set_rotation(vc::look_rotation(vc::normalized(to)));
}

// ---- One shot ----

void EnemySubscribe::hurt_hero(vc::GameObject& struck, const vc::Vec3& point) {
    // The struck object may be a child or a trigger volume: the health call searches its parents
    // for the hero's controller and then falls back to the shared one.
    hero_link::blood_from_pool(scene(), point, blood_impact);
    hero_link::Fire_Sound_Method2(scene(), blood_impact_sound);
    hero_link::player_health_functionality(struck, selected_gun_damage);
}

// Resolves one bullet: spread, ray, effect by tag, then the ammunition count, sound and flash. The
// last three follow a miss as well, so every shot with a loaded clip costs a bullet.
void EnemySubscribe::Shoot_Event() {
    // The firing animation may pass one more event before the decision stops it: an empty clip
    // fires nothing.
    if (selected_local_bullets <= 0) return;
    // The spread is an offset along the world's x axis added to the unnormalised direction, not an
    // angle. It shifts the line by at most 0.09 units at the aim point, so the angle shrinks with
    // distance: seen side-on, about 2.6 degrees at 2 units but 0.5 at 10.
    rotation_random_shoot = vc::Vec3{random().range(-0.09f, 0.09f), 0.0f, 0.0f};
    const vc::Vec3 origin = shooting_origin ? shooting_origin->position() : transform().position();
    const vc::Vec3 direction = aim_point() - origin + rotation_random_shoot;
    vc::RaycastHit hit;
    if (target && scene().system<vc::PhysicsWorld>().raycast(origin, direction, hit, vc::kInfinity,
                                                             static_cast<vc::LayerMask>(shoot_layer))) {
        vc::GameObject& struck = hit.collider->game_object();
        const std::string& tag = struck.tag();
        // In the football form only the ball can be hurt; the body and car tags below are not
        // considered.
        if (hero_link::robot_ball()) {
            if (tag == "player_football") hurt_hero(struck, hit.point);
            if (tag == "near_player" && audio_source && nearby_soundeffect)
                audio_source->play_one_shot(nearby_soundeffect);
        } else if (tag == "Player") {
            if (auto* a = struck.get_component<vc::Animator>()) a->set_bool("player_hit_impact", true);
            hurt_hero(struck, hit.point);
        } else if (tag == "near_player") {
            // A near miss: the bullet struck the volume around the hero, which gives a sound but
            // no damage.
            if (audio_source && nearby_soundeffect) audio_source->play_one_shot(nearby_soundeffect);
        } else if (tag == "car_sit_trigger") {
            // The seated hero takes the gun's full damage, without the hit reaction set for a hero
            // on foot.
            hurt_hero(struck, hit.point);
        } else if (is_car_tag(tag)) {
            if (car_blood_impact) scene().instantiate(*car_blood_impact, hit.point, vc::kIdentity);
            // A car loses a flat 5 points whichever gun fired, so 100 points last 20 shots.
            // Volumes that lead to no CarHealth still show the impact and play the sound.
            if (CarHealth* car = CarHealth::of_car_volume(struck)) car->set_Car_health(car->get_Car_health() - 5.0f);
            if (audio_source && blood_impact_sound) audio_source->play_one_shot(blood_impact_sound);
        }
    }
    selected_local_bullets -= 1;
    // The clip is counted off at the moment it empties, and the latch holds that to once until
    // Shooting_AI_overall sees bullets again.
    if (selected_local_bullets <= 0 && !reload_once) {
        reload_once = true;
        selected_max_reload -= 1;
    }
    if (audio_source && selected_gun_shoot_sound) audio_source->play_one_shot(selected_gun_shoot_sound);
    Shoot(selected_gun_muzzleeffect, selected_gun_muzzle_effect_place);
}

// Without a place neither effect appears. The prefab is optional: the pooled flash is shown even
// when it is null. The new effect is parented to the place, so it moves with the gun.
void EnemySubscribe::Shoot(const vc::Prefab* muzzleEffect, vc::GameObject* muzzleEffectPlace) {
    if (!muzzleEffectPlace) return;
    if (muzzleEffect) {
        scene().instantiate(*muzzleEffect, muzzleEffectPlace->transform().position(),
                            muzzleEffectPlace->transform().rotation(), muzzleEffectPlace);
    }
    hero_link::muzzle_flash_from_pool(scene(), *muzzleEffectPlace);
}

// ---- Melee blows on the hero ----

void EnemySubscribe::melee_blow(vc::Transform* limb, const vc::AudioClipRef& impact, const char* reaction, int damage) {
    if (!limb) return;
    // The limb is sampled at the moment the animation event fires, so a blow lands only if a hero
    // volume is within 0.15 units of it then.
    for (vc::Collider* c : scene().system<vc::PhysicsWorld>().overlap_sphere(limb->position(), 0.15f)) {
        vc::GameObject& struck = c->game_object();
        if (!struck.compare_tag("Player")) continue;
        if (audio_source && impact) audio_source->play_one_shot(impact);
        // The animator is taken from the root because the struck collider may sit on a child of
        // the hero.
        if (auto* a = struck.transform().root().game_object().get_component<vc::Animator>()) a->play(reaction);
        hero_link::player_health_functionality(struck, damage);
        if (melee_blood) {
            // One blood object is reused for all blows. It is moved first and switched on before
            // its particles are restarted.
            melee_blood->transform().set_position(limb->position());
            melee_blood->set_active(true);
            if (auto* p = melee_blood->get_component<vc::ParticleSystem>()) p->play();
        }
    }
}

// The five hit events differ only in limb, clip, reaction and damage. The reaction is passed by
// name to the hero's animator, so it has to match a state there.
void EnemySubscribe::LeftPunchHitAnim() {
    melee_blow(Left_hand, left_punch_hit_audio, "Hit_Front_Weak", 1);
}
void EnemySubscribe::RightPunchHitAnim() {
    melee_blow(Right_hand, right_punch_hit_audio, "Hit_Front_Medium", 1);
}
void EnemySubscribe::MidKickLeftHitAnim() {
    melee_blow(Left_foot, left_kick_hit_audio, "Hit_MidLeft_Medium", 2);
}
// Uses the same hand and clip as the plain left punch, but costs 2 points and plays a different
// reaction.
void EnemySubscribe::LeftPunchHitRoundAnim() {
    melee_blow(Left_hand, left_punch_hit_audio, "Hit_High_Front_Right_Medium", 2);
}
void EnemySubscribe::RightKickMidHitAnim() {
    melee_blow(Right_foot, right_kick_hit_audio, "Hit_Mid_Kick_Right_Weak", 1);
}

// ---- Sounds ----

void EnemySubscribe::Sound_Method(const vc::AudioClipRef& clip) {
    if (audio_source && clip) audio_source->play_one_shot(clip);
}
// The swing sounds come from their own events and play whether or not the blow lands; the contact
// sound belongs to melee_blow.
void EnemySubscribe::Left_Punch_Sound_Effect() {
    Sound_Method(left_punch_idle_audio);
}
void EnemySubscribe::Right_Punch_Sound_Effect() {
    Sound_Method(right_punch_idle_audio);
}
void EnemySubscribe::Left_Kick_Sound_Effect() {
    Sound_Method(left_kick_idle_audio);
}
void EnemySubscribe::Right_Kick_Sound_Effect() {
    Sound_Method(right_kick_idle_audio);
}
void EnemySubscribe::walksound() {
    Sound_Method(walksound_1);
}
void EnemySubscribe::walksound2() {
    Sound_Method(walksound_2);
}
void EnemySubscribe::ReloadSound() {
    Sound_Method(selected_reload_sound);
}

// ---- The police spawner sends a character again ----

void EnemySubscribe::bullets_spawn_again_when_finished_and_respawn_enemy() {
    // An empty list leaves the current gun as it is, and so does a character type other than these
    // two.
    if (types_of_ai == AI_Types::Police_AI && !small_guns_for_random_selection.empty())
        choose_gun(small_guns_for_random_selection);
    else if (types_of_ai == AI_Types::Army_AI && !Big_guns_for_random_selection.empty())
        choose_gun(Big_guns_for_random_selection);
}

}  // namespace combat
