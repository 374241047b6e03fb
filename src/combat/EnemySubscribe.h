#pragma once
// The brain and locomotion of one city character (civilian, police officer, army man, gangster,
// thug or seated driver). Once a frame, after every other per-frame logic, it decides what the
// character does: walk its pavement loop, flee, walk up to the hero and fight, or sit in a car;
// it reacts to attacks on itself and on people nearby and switches itself off far from the camera.
// `Move` turns the navigation agent's velocity into animation parameters, and root motion into
// the body's velocity. Lives beside Generic_Health_System, RagdollHelper, a navigation agent, a
// rigid body with a capsule, a humanoid animation controller and an audio source.
#include <string>
#include <vector>

#include "combat/ThirdPersonChAI.h"
#include "foundation/AI_Types.h"
#include "foundation/CharacterMotor.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class AudioSource;
class CapsuleCollider;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace vc

namespace city {
class Path_maker;
}

namespace combat {

class Generic_Health_System;

// One gun a character may carry.
struct ShootingAI {
    vc::GameObject* Gun_object = nullptr;  // its name is also the aiming-pose animation boolean
    int gun_bullets = 0;
    int gun_damage = 0;
    bool small_gun = false;
    bool big_gun = false;
    vc::AudioClipRef gun_shoot_sound;
    vc::AudioClipRef gun_reload_sound;
    const vc::Prefab* muzzleeffect = nullptr;
    vc::GameObject* muzzle_effect_place = nullptr;
    int max_reload = 0;
};

class EnemySubscribe : public foundation::CharacterMotor {
public:
    EnemySubscribe();

    // Designer values.
    AI_Types types_of_ai = AI_Types::Civilian_AI;
    bool mission_enemy = false;
    int how_much_it_can_pay = 0;
    AI_Behaviour_Actions ai_behaviour_action = AI_Behaviour_Actions::Wander;
    std::vector<ShootingAI> ai_shooting;
    float distance_to_shoot = 10.0f;
    vc::Transform* path_ref = nullptr;
    int currentnode = 0;
    int GroundLayer = -1;  // navigation area mask for flee points
    int Enemy_Layer = 0;   // physics layers searched for bystanders
    int shoot_layer = 0;
    vc::GameObject* Gun_to_be_active_while_shooting_AI = nullptr;
    bool can_shoot_short_guns = false;
    bool can_shoot_big_guns = false;
    ThirdPersonChAI TP_character_ai;

    // Removal radius; the population manager writes it from its own value when it starts.
    static inline int radius_to_destroy_human = 80;

    // Run-time state.
    AI_Behaviour_Wander ai_behaviour_wandering = AI_Behaviour_Wander::Wandering_forward;
    city::Path_maker* path = nullptr;
    vc::Weak<vc::GameObject> target;  // a waypoint, the hero, a car or another character; may be none
    vc::Vec3 target_pos{0.0f};        // (0,0,0): draw a new flee point
    bool run_away = false;
    bool can_fight = false;
    std::vector<ShootingAI> small_guns_for_random_selection;
    std::vector<ShootingAI> Big_guns_for_random_selection;
    int decide_gun_ai = 0;
    std::string which_gun_animation_will_run;
    int selected_local_bullets = 0;
    int selected_local_bullets_remain_default = 0;
    int selected_max_reload = 0;
    int selected_gun_damage = 0;
    vc::AudioClipRef selected_gun_shoot_sound;
    vc::AudioClipRef selected_reload_sound;
    // Attacks (EnemySubscribe_Attacks.cpp).
    const vc::Prefab* blood_impact = nullptr;      // grows the hero's shared blood pool when it is full
    const vc::Prefab* car_blood_impact = nullptr;  // spawned where a shot hits a car
    vc::AudioClipRef blood_impact_sound, nearby_soundeffect;
    vc::GameObject* melee_blood = nullptr;  // moved to the striking limb and shown at each blow on the hero
    vc::Transform* Left_hand = nullptr;
    vc::Transform* Right_hand = nullptr;
    vc::Transform* Left_foot = nullptr;
    vc::Transform* Right_foot = nullptr;
    vc::AudioClipRef left_punch_hit_audio, right_punch_hit_audio, left_kick_hit_audio, right_kick_hit_audio;
    vc::AudioClipRef left_punch_idle_audio, right_punch_idle_audio, left_kick_idle_audio, right_kick_idle_audio;
    vc::AudioClipRef walksound_1, walksound_2;
    // What the bullets of the latest shooter fly at, and that shot's spread (read by tracers).
    static inline vc::Weak<vc::GameObject> get_target_for_bullets_to_go_towards;
    static inline vc::Vec3 rotation_random_shoot{0.0f};
    // Cries on joining a fight and on fleeing.
    vc::AudioClipRef fight_sound_1, fight_sound_2, fight_sound_3;
    vc::AudioClipRef run_sound_1, run_sound_2, run_sound_3;
    const vc::Prefab* selected_gun_muzzleeffect = nullptr;
    vc::GameObject* selected_gun_muzzle_effect_place = nullptr;
    float default_stoppingdistance = 4.0f;
    bool once_active = false;
    bool just_one_time = false;
    bool start_method_has_passed = false;
    bool resuming_after_get_up = false;  // set only while resume_after_get_up switches the brain on
    bool go_near_to_target = false;
    float time_to_melee_attack = 0.0f;
    float min_time_to_melee_attack = 1.0f;
    float max_time_to_melee_attack = 4.0f;
    std::string first_melee_combo_name, second_melee_combo_name, third_melee_combo_name, fourth_melee_combo_name;
    std::string melee_combos_name;
    float collider_of_enemy_when_fight_radius = 0.3f;
    bool pause_once = false;
    Generic_Health_System* health_script = nullptr;
    vc::Transform* shooting_origin = nullptr;  // the spine bone
    const std::string must_have_enemy = "Enemy";

    // Siblings, taken at creation.
    vc::NavMeshAgent* agent = nullptr;
    vc::Animator* anim = nullptr;
    vc::Rigidbody* rb = nullptr;
    vc::AudioSource* audio_source = nullptr;

    // Operations.
    void which_action_behaviour_should_perform_next(vc::GameObject* fighter, int surrounding_radius);
    void define_statically_target(vc::GameObject* new_target);
    void Check_Waypoint_Distance_AI_character();
    vc::Vec3 RandomNavSphere(const vc::Vec3& origin, float distance, int layermask);
    void FindClosestTarget(const std::string& tag);
    void pickable_disbale_message_call();
    void driver_sit_in_car_functionality();
    void Scaling_Stopping_distance(int stop_dis);
    void GetUp_Event();
    // Switches the brain back on after a get-up from a ragdoll: what it was doing goes on, since
    // a fighting or fleeing character never calms down by itself. Only an activation (a pooled
    // character placed again) starts it over in `Wander`.
    void resume_after_get_up();
    void out_of_car() {}
    // Puts the gun away and fights bare-handed from here on.
    void Change_behaviour_AI_from_shooting_Imediate();
    void Random_sound_picker_run();
    void Random_sound_picker_action();

    // Attacks (EnemySubscribe_Attacks.cpp).
    void Shooting_AI_overall();
    void Shoot_Event();
    void Shoot(const vc::Prefab* muzzleEffect, vc::GameObject* muzzleEffectPlace);
    void Refill_Bullets();
    void target_rotation_axis();
    void LeftPunchHitAnim();
    void RightPunchHitAnim();
    void MidKickLeftHitAnim();
    void LeftPunchHitRoundAnim();
    void RightKickMidHitAnim();
    void Left_Punch_Sound_Effect();
    void Right_Punch_Sound_Effect();
    void Left_Kick_Sound_Effect();
    void Right_Kick_Sound_Effect();
    void walksound();
    void walksound2();
    void walksound_withgun() {}
    void walksound_withgun2() {}
    void ReloadSound();
    void Sound_Method(const vc::AudioClipRef& clip);
    void bullets_spawn_again_when_finished_and_respawn_enemy();
    // Where the character's shots aim: the football itself, or the spine of the hero's rig.
    vc::Vec3 aim_point() const;

    // Moments.
    void start() override;
    void on_enable() override;
    void late_update() override;

    // Draws a gun from `list` as at creation (re-seeding the shared generator from the clock).
    void choose_gun(const std::vector<ShootingAI>& list);

private:
    void bind_attack_operations();
    // One blow of a combo on every volume tagged "Player" within reach of the limb.
    void melee_blow(vc::Transform* limb, const vc::AudioClipRef& impact, const char* reaction, int damage);
    void hurt_hero(vc::GameObject& struck, const vc::Vec3& point);
    bool reload_once = false;              // the clip just emptied has already used up one reload
    bool ai_shoot_eventcall_once = false;  // the current reload has already refilled the clip

    void set_up_kind();
    void become_seated_driver();
    void wander();
    // Returns false when the character was removed and the frame ends for it.
    bool melee_fight_and_shooting();
    void fear_and_run();
    void choose_combo();
    void deactivate_for_distance();
    float camera_distance() const;
    bool current_state_is_grounded() const;
    vc::GameObject* hero_body() const;
};

}  // namespace combat
