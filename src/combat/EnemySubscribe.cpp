/*
 * Drives one character as a small state machine over `ai_behaviour_action`, acted on in
 * `late_update` and changed by attacks, by putting the gun away and by re-enabling. `start`
 * gathers the siblings, sorts the guns and lets the kind decide abilities and weapon; `on_enable`
 * does nothing until that is done. Wandering, fighting and fleeing each give the agent a
 * destination and pass its desired velocity to `Move`, or zero once it is within stopping
 * distance. Characters far from the camera are deactivated, not destroyed, so their state lasts
 * until `on_enable` resets part of it.
 */
#include "combat/EnemySubscribe.h"

#include <algorithm>
#include <cmath>

#include "city/Path_maker.h"
#include "combat/Generic_Health_System.h"
#include "combat/HeroLink.h"
#include "combat/Population_Shared.h"
#include "foundation/GameTags.h"
#include "foundation/Pause_functionality.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace combat {

namespace {
// A character's motor: the ground ray from 0.1 above the feet and never shorter than 0.1, jumps
// from "Grounded" only, and no crouch parameter (crouching only changes the capsule).
constexpr std::string_view kJumpStates[] = {"Grounded"};
constexpr foundation::MotorTraits kCharacterTraits{
    .ground_ray_lift = 0.1f,
    .min_ground_check = 0.1f,
    .jump_ground_check = 0.1f,
    .rising_ground_check = 0.01f,
    .turn_damping = 0.1f,
    .animate_crouch = false,
    .jump_states = kJumpStates,
};
}  // namespace

// The strings are the keys under which the operations are bound, so they must match whatever calls
// them by name, odd spellings included. The lambdas unpack the argument as an integer, an object
// or a string first.
EnemySubscribe::EnemySubscribe() : CharacterMotor(TP_character_ai, kCharacterTraits) {
    bind("Check_Waypoint_Distance_AI_character", &EnemySubscribe::Check_Waypoint_Distance_AI_character);
    bind("pickable_disbale_message_call", &EnemySubscribe::pickable_disbale_message_call);
    bind("driver_sit_in_car_functionality", &EnemySubscribe::driver_sit_in_car_functionality);
    bind("GetUp_Event", &EnemySubscribe::GetUp_Event);
    bind("out_of_car", &EnemySubscribe::out_of_car);
    bind("Change_behaviour_AI_from_shooting_Imediate", &EnemySubscribe::Change_behaviour_AI_from_shooting_Imediate);
    bind("Random_sound_picker_run", &EnemySubscribe::Random_sound_picker_run);
    bind("Random_sound_picker_action", &EnemySubscribe::Random_sound_picker_action);
    bind("Scaling_Stopping_distance", [this](const vc::OpArg& a) { Scaling_Stopping_distance(a.as_int()); });
    bind("define_statically_target", [this](const vc::OpArg& a) { define_statically_target(a.as_object()); });
    bind("FindClosestTarget", [this](const vc::OpArg& a) { FindClosestTarget(a.as_string()); });
    bind_attack_operations();
}

// ---- Creation set-up ----

void EnemySubscribe::start() {
    agent = game_object().get_component<vc::NavMeshAgent>();
    if (agent) {
        agent->update_position = true;
        agent->update_rotation = true;
    }
    anim = game_object().get_component<vc::Animator>();
    rb = game_object().get_component<vc::Rigidbody>();
    motor_start();
    health_script = game_object().get_component<Generic_Health_System>();
    // Remembers the normal radius: close combat widens the capsule, and chasing or re-enabling
    // puts this value back.
    if (m_Capsule) collider_of_enemy_when_fight_radius = m_Capsule->radius();

    first_melee_combo_name = melee_combo_name(AI_Melee_Combos::Melee_Combo1);
    second_melee_combo_name = melee_combo_name(AI_Melee_Combos::Melee_Combo2);
    third_melee_combo_name = melee_combo_name(AI_Melee_Combos::Melee_Combo3);
    fourth_melee_combo_name = melee_combo_name(AI_Melee_Combos::Melee_Combo4);
    // Starts on a valid name because `choose_combo` clears the current combo's boolean before it
    // draws the next one.
    melee_combos_name = first_melee_combo_name;
    if (auto* rig = game_object().get_component<vc::HumanoidRig>())
        shooting_origin = rig->get_bone_transform(vc::HumanBone::Spine);
    audio_source = game_object().get_component<vc::AudioSource>();

    // The integer range leaves out its upper bound, as the index draws below rely on, so this is a
    // whole number from 4 to 9.
    default_stoppingdistance = static_cast<float>(random().range(4, 10));

    // The lists hold copies, and a gun flagged both small and big goes into both. They must be
    // filled before `set_up_kind`, which draws from them.
    small_guns_for_random_selection.clear();
    Big_guns_for_random_selection.clear();
    for (const ShootingAI& gun : ai_shooting) {
        if (gun.small_gun) small_guns_for_random_selection.push_back(gun);
        if (gun.big_gun) Big_guns_for_random_selection.push_back(gun);
    }

    set_up_kind();

    // Comes last so that the character is fully set up while it waits for a later activation.
    // Mission characters and seated drivers stay active.
    if (!mission_enemy && types_of_ai != AI_Types::Sit_in_car) game_object().set_active(false);
}

// Turns the kind into a first behaviour and a set of ability flags. The flags later decide whether
// an alerted character flees or fights, and `on_enable` does not draw them again, so a reused
// character keeps its temperament.
void EnemySubscribe::set_up_kind() {
    switch (types_of_ai) {
        case AI_Types::Civilian_AI:
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            if (random().range(0, 2) == 0)
                run_away = true;
            else
                can_fight = true;
            break;
        case AI_Types::Police_AI:
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            can_shoot_short_guns = true;
            choose_gun(small_guns_for_random_selection);
            break;
        case AI_Types::Army_AI:
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            can_shoot_big_guns = true;
            choose_gun(Big_guns_for_random_selection);
            break;
        case AI_Types::Gangster_AI:
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            // A gun is chosen below even when the draw gives bare hands;
            // `melee_fight_and_shooting` then leaves it put away because it also checks
            // `can_shoot_short_guns`.
            if (random().range(0, 2) == 0)
                can_shoot_short_guns = true;
            else
                can_fight = true;
            choose_gun(small_guns_for_random_selection);
            break;
        case AI_Types::Thugs_AI: {
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            const int draw = random().range(0, 3);
            if (draw == 0)
                can_fight = true;
            else if (draw == 1)
                can_shoot_short_guns = true;
            else
                can_shoot_big_guns = true;
            choose_gun(Big_guns_for_random_selection);
            break;
        }
        case AI_Types::Sit_in_car: {
            become_seated_driver();
            // The kind only says that the character is seated, so the object's tag decides the
            // weapon. With any other tag no gun is chosen here.
            const std::string& tag = game_object().tag();
            if (tag == foundation::tags::kEnemyPolice || tag == foundation::tags::kEnemyGangster) {
                can_shoot_short_guns = true;
                choose_gun(small_guns_for_random_selection);
            } else if (tag == foundation::tags::kEnemyArmy) {
                can_shoot_big_guns = true;
                choose_gun(Big_guns_for_random_selection);
            }
            break;
        }
    }
    // Opens the gate for `on_enable` and `wander`, which both return early until the kind is set
    // up.
    start_method_has_passed = true;
}

// Copies the drawn gun's values into the `selected_` fields, so a later change to `ai_shooting`
// does not reach the weapon in use. An empty list leaves the earlier selection as it was.
void EnemySubscribe::choose_gun(const std::vector<ShootingAI>& list) {
    if (list.empty()) return;
    random().seed(static_cast<std::uint32_t>(engine().wall_clock().millisecond()));
    decide_gun_ai = random().range(0, static_cast<int>(list.size()));
    const ShootingAI& gun = list[static_cast<std::size_t>(decide_gun_ai)];
    // Stays empty without a gun object, which `Change_behaviour_AI_from_shooting_Imediate` tests
    // before it clears the pose.
    which_gun_animation_will_run = gun.Gun_object ? gun.Gun_object->name() : std::string();
    selected_local_bullets = gun.gun_bullets;
    selected_local_bullets_remain_default = gun.gun_bullets;
    selected_max_reload = gun.max_reload;
    selected_gun_damage = gun.gun_damage;
    selected_gun_shoot_sound = gun.gun_shoot_sound;
    selected_reload_sound = gun.gun_reload_sound;
    selected_gun_muzzleeffect = gun.muzzleeffect;
    selected_gun_muzzle_effect_place = gun.muzzle_effect_place;
    Gun_to_be_active_while_shooting_AI = gun.Gun_object;
}

// Takes the body away from physics and navigation so that neither moves it in the seat.
// `on_enable` turns the rigid body, agent and capsule back on for every kind except `Sit_in_car`.
void EnemySubscribe::become_seated_driver() {
    ai_behaviour_action = AI_Behaviour_Actions::Sit_Car;
    if (anim) anim->set_bool("Sit_Idle_In_Car", true);
    if (rb) rb->set_is_kinematic(true);
    if (m_Capsule) m_Capsule->set_enabled(false);
    if (agent) agent->set_enabled(false);
}

void EnemySubscribe::driver_sit_in_car_functionality() {
    become_seated_driver();
}

// ---- Re-enabling ----

void EnemySubscribe::on_enable() {
    if (!start_method_has_passed) return;
    // Clears the one-shot guards, so the gun can be drawn again and the next attack alerts the
    // neighbours again.
    once_active = false;
    just_one_time = false;
    if (types_of_ai != AI_Types::Sit_in_car) {
        if (rb) rb->set_is_kinematic(false);
        if (agent) agent->set_enabled(true);
        if (m_Capsule) m_Capsule->set_enabled(true);
        // Looked up at each enabling, so a changed `path_ref` takes effect from the next one. A
        // null `path_ref` keeps the earlier path.
        if (path_ref) path = path_ref->game_object().get_component<city::Path_maker>();
        // A character below the saved default health, or one that is getting up, keeps the
        // behaviour it had.
        if (!resuming_after_get_up && health_script &&
            health_script->health >= Generic_Health_System::this_object_default_health_save) {
            ai_behaviour_action = AI_Behaviour_Actions::Wander;
            // The shared count spreads the walkers over both directions: at 0 this one goes
            // forward and the count becomes 1, so the next one goes backward.
            ai_behaviour_wandering = Population_Shared::count == 0 ? AI_Behaviour_Wander::Wandering_forward
                                                                   : AI_Behaviour_Wander::Wandering_backward;
            ++Population_Shared::count;
        }
    }
    if (m_Capsule) m_Capsule->set_radius(collider_of_enemy_when_fight_radius);
}

// Relies on `on_enable` running inside `set_enabled`; if it were deferred, it would find the flag
// already cleared and could send the character back to wandering.
void EnemySubscribe::resume_after_get_up() {
    resuming_after_get_up = true;
    set_enabled(true);
    resuming_after_get_up = false;
}

// ---- Per frame ----

void EnemySubscribe::late_update() {
    // Has to come before the freeze below, which is handed the rigid body and agent that seating
    // has switched off.
    if (Pause_functionality::pause && types_of_ai == AI_Types::Sit_in_car) return;  // the car holds a seated driver
    if (Pause_functionality::freeze_while_paused(pause_once, anim, rb, agent)) return;

    // The separate tests read the behaviour afresh, so a switch made in one step is acted on in
    // the same frame if its branch lies further down.
    if (ai_behaviour_action == AI_Behaviour_Actions::Wander) wander();
    if (ai_behaviour_action == AI_Behaviour_Actions::Melee_Fight_and_shooting) {
        if (!melee_fight_and_shooting()) return;
    }
    if (ai_behaviour_action == AI_Behaviour_Actions::Fear_and_run) fear_and_run();
}

float EnemySubscribe::camera_distance() const {
    vc::Camera* cam = vc::Camera::main(scene());
    if (!cam) return 0.0f;  // no camera: nothing is far from it
    return vc::distance(cam->transform().position(), transform().position());
}

// Clearing the target keeps a reused character from heading for an old one, and it also stops
// `wander` for the rest of this frame.
void EnemySubscribe::deactivate_for_distance() {
    target = nullptr;
    game_object().set_active(false);
}

// A missing animator counts as not grounded, so without one `fear_and_run` never picks a flee
// point.
bool EnemySubscribe::current_state_is_grounded() const {
    return anim && anim->is_name("Grounded", 0);
}

vc::GameObject* EnemySubscribe::hero_body() const {
    return hero_link::hero_target_body(scene());
}

void EnemySubscribe::wander() {
    if (!agent || !start_method_has_passed || mission_enemy) return;
    // May move the target on to the next node or switch the character off, so both are tested
    // before the agent is used.
    Check_Waypoint_Distance_AI_character();
    if (!target || !game_object().active_in_hierarchy()) return;
    agent->set_destination(target->transform().position());
    if (agent->remaining_distance() > agent->stopping_distance) {
        TP_character_ai.m_AnimSpeedMultiplier = 1.0f;
        // The pace rises with the behaviour: 0.5 for wandering, 0.9 for closing in on a target and
        // 1.5 for fleeing.
        agent->speed = 0.5f;
        Move(agent->desired_velocity(), false, false);
    } else {
        Move(vc::Vec3{0.0f}, false, false);
    }
}

void EnemySubscribe::Check_Waypoint_Distance_AI_character() {
    const bool forward = ai_behaviour_wandering == AI_Behaviour_Wander::Wandering_forward;
    if (path && !path->optimized_list_of_nodes.empty()) {
        const auto& nodes = path->optimized_list_of_nodes;
        const int n = static_cast<int>(nodes.size());
        // Brings an index from outside into range, negative ones too: with 5 nodes, -1 becomes 4
        // and 7 becomes 2.
        currentnode = ((currentnode % n) + n) % n;
        // The target is written only on arrival within 3 units. A newly placed character without a
        // target therefore stands still unless it is put close to the node at `currentnode` or is
        // given a target from elsewhere.
        if (vc::distance(transform().position(), nodes[static_cast<std::size_t>(currentnode)]->position()) < 3.0f) {
            // The loop closes both ways: with 5 nodes, forward goes from 4 to 0 and backward from
            // 0 to 4.
            currentnode =
                forward ? (currentnode + 1 >= n ? 0 : currentnode + 1) : (currentnode == 0 ? n - 1 : currentnode - 1);
            target = &nodes[static_cast<std::size_t>(currentnode)]->game_object();
        }
    }
    // Forward walkers are kept 30 units longer: with the default radius of 80 they go beyond 110,
    // backward walkers beyond 80.
    const float limit = static_cast<float>(forward ? radius_to_destroy_human + 30 : radius_to_destroy_human);
    if (camera_distance() > limit && !mission_enemy) deactivate_for_distance();
}

// Splits on the remaining distance against a stopping distance of 2. Further out the character
// walks up, shooting if it is armed for that; closer in it stops, puts the gun away and strikes on
// a timer.
bool EnemySubscribe::melee_fight_and_shooting() {
    // With the default radius of 80 the limit is 100. `retrieve_now` removes the character at
    // whatever distance, and mission characters are exempt from both.
    if ((camera_distance() > static_cast<float>(radius_to_destroy_human + 20) || hero_link::retrieve_now()) &&
        !mission_enemy) {
        deactivate_for_distance();
        return false;
    }
    if (!target || !agent) return true;  // nobody to fight yet
    const float dt = time().delta_time();
    agent->set_destination(target->transform().position());
    agent->stopping_distance = 2.0f;

    if (agent->remaining_distance() > agent->stopping_distance) {
        TP_character_ai.m_AnimSpeedMultiplier = 1.0f;
        agent->speed = 0.9f;
        Move(agent->desired_velocity(), false, false);
        if (m_Capsule) m_Capsule->set_radius(collider_of_enemy_when_fight_radius);
        if (anim) anim->set_bool("Melee_attack", false);
        // Once the target is out of reach, the next close contact puts the gun away again and
        // draws a new wait and combo.
        go_near_to_target = false;

        // The kind counts as well as the flag: only police and gangsters with short guns and army
        // men with big ones shoot on the way; the others just walk up.
        const bool short_pose =
            (types_of_ai == AI_Types::Police_AI || types_of_ai == AI_Types::Gangster_AI) && can_shoot_short_guns;
        const bool big_pose = types_of_ai == AI_Types::Army_AI && can_shoot_big_guns;
        if (short_pose || big_pose) {
            // Keeps the gun and pose from being set again every frame. Putting the gun away clears
            // the flag, so the gun comes out again if the target moves off.
            if (!once_active) {
                if (Gun_to_be_active_while_shooting_AI) Gun_to_be_active_while_shooting_AI->set_active(true);
                if (anim) {
                    anim->set_bool("has_short_guns", short_pose);
                    anim->set_bool("has_big_guns", big_pose);
                }
                once_active = true;
            }
            // An armed character turns on the hero even if it was alerted against someone else.
            // Without a hero body the present target stays.
            if (vc::GameObject* hero = hero_body()) target = hero;
            Shooting_AI_overall();
        }
        return true;
    }

    agent->speed = 0.0f;
    Move(vc::Vec3{0.0f}, false, false);
    if (anim) anim->set_bool("Melee_attack", true);
    if (!go_near_to_target) {
        // The agent stands still from 2 units on, so the last stretch is covered by moving the
        // transform at 2 units per second. From 1.9 away, the 0.8 units down to 1.1 take about 0.4
        // seconds.
        if (vc::distance(target->transform().position(), transform().position()) > 1.1f) {
            transform().set_position(
                vc::move_towards(transform().position(), target->transform().position(), 2.0f * dt));
            if (anim) {
                anim->set_bool("has_short_guns", false);
                anim->set_bool("has_big_guns", false);
            }
        } else {
            // Runs once per contact. `go_near_to_target` then ends the pull, so a target that
            // drifts back a little, still within the stopping distance, is fought from where the
            // character stands.
            Change_behaviour_AI_from_shooting_Imediate();
            go_near_to_target = true;
            time_to_melee_attack = random().range(min_time_to_melee_attack, max_time_to_melee_attack);
            choose_combo();
        }
    }
    // The combo's boolean goes up when the timer reaches zero and stays up until -1, about a
    // second later, when a new wait and combo are drawn. A wait of 2.5 thus starts the blow after
    // 2.5 seconds and the next wait after 3.5.
    time_to_melee_attack -= dt;
    if (time_to_melee_attack <= 0.0f && anim) anim->set_bool(melee_combos_name, true);
    if (time_to_melee_attack <= -1.0f) {
        time_to_melee_attack = random().range(min_time_to_melee_attack, max_time_to_melee_attack);
        choose_combo();
    }
    // Worked out from the saved radius, so 0.3 gives 0.6 on every frame; adding to the current
    // radius would make it grow without end.
    if (m_Capsule) m_Capsule->set_radius(collider_of_enemy_when_fight_radius + 0.3f);
    vc::Vec3 dir = target->transform().position() - transform().position();
    // Flattened so that the body turns about the vertical axis only. Straight above or below the
    // target no direction is left, and the rotation stays.
    dir.y = 0.0f;
    if (vc::length(dir) > 1e-5f) {
        // The blend is capped at 1, which a frame of 4 milliseconds already reaches (250 * 0.004),
        // so at usual frame rates the turn is done at once.
        transform().set_rotation(
            vc::slerp(transform().rotation(), vc::look_rotation(dir), std::min(1.0f, 250.0f * dt)));
    }
    return true;
}

void EnemySubscribe::choose_combo() {
    // Must happen before the name is replaced, or the old combo's boolean would stay raised with
    // nothing left to clear it. The draw may return the same combo.
    if (anim) anim->set_bool(melee_combos_name, false);
    switch (random().range(0, 4)) {
        case 0:
            melee_combos_name = first_melee_combo_name;
            break;
        case 1:
            melee_combos_name = second_melee_combo_name;
            break;
        case 2:
            melee_combos_name = third_melee_combo_name;
            break;
        default:
            melee_combos_name = fourth_melee_combo_name;
            break;
    }
}

// Works over several frames: one draws a flee point, the following ones run to it, and arrival
// resets the point to zero so that the next frame draws another. Drawing and running both wait for
// the "Grounded" state, so other animations can play out first.
void EnemySubscribe::fear_and_run() {
    if (!agent) return;
    if (camera_distance() > static_cast<float>(radius_to_destroy_human) && !mission_enemy) deactivate_for_distance();
    if (target_pos == vc::Vec3{0.0f}) {
        if (!current_state_is_grounded()) return;
        target_pos = RandomNavSphere(transform().position(), 80.0f, GroundLayer);
        return;
    }
    // Also catches a character that the distance check above has just switched off.
    if (!game_object().active_in_hierarchy() || !current_state_is_grounded()) return;
    agent->set_destination(target_pos);
    if (agent->remaining_distance() > agent->stopping_distance) {
        agent->speed = 1.5f;
        TP_character_ai.m_AnimSpeedMultiplier = 1.2f;
        Move(agent->desired_velocity(), false, false);
    } else {
        Move(vc::Vec3{0.0f}, false, false);
        target_pos = vc::Vec3{0.0f};
    }
}

// ---- Reactions and targets ----

void EnemySubscribe::which_action_behaviour_should_perform_next(vc::GameObject* fighter, int surrounding_radius) {
    // Without a fighter (a car nobody drove) everyone who turns on someone turns on the hero.
    vc::GameObject* foe = fighter ? fighter : hero_body();
    // The alert goes out once between two enablings, since only `on_enable` clears the flag;
    // further attacks skip the search.
    if (!just_one_time) {
        auto& physics = scene().system<vc::PhysicsWorld>();
        // One character can have several colliders inside the sphere; this list makes it react,
        // and a cry sound, only once.
        std::vector<EnemySubscribe*> alerted;
        for (vc::Collider* c :
             physics.overlap_sphere(transform().position(), static_cast<float>(surrounding_radius), Enemy_Layer)) {
            // Looks for the word anywhere in the tag, so one test covers all tags that contain it.
            if (c->game_object().tag().find(must_have_enemy) == std::string::npos) continue;
            EnemySubscribe* other = c->game_object().get_component_in_parent<EnemySubscribe>();
            if (!other || std::find(alerted.begin(), alerted.end(), other) != alerted.end()) continue;
            alerted.push_back(other);
            // Fleeing takes precedence over the ability to fight. The neighbour's fields are
            // written directly, without calling this method on it, so the alarm does not spread
            // from neighbour to neighbour.
            if (other->run_away) {
                other->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
                Random_sound_picker_run();
            } else if (other->can_fight || other->can_shoot_short_guns || other->can_shoot_big_guns) {
                other->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
                if (foe) other->target = foe;
                Random_sound_picker_action();
            }
        }
        just_one_time = true;
    }
    // Runs on every call, whether or not the alert went out, so a later attacker can replace the
    // target. Thugs and seated drivers are left as they are by this switch.
    switch (types_of_ai) {
        case AI_Types::Civilian_AI:
            if (run_away) {
                ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
            } else if (can_fight) {
                ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
                if (foe) target = foe;
            }
            break;
        case AI_Types::Gangster_AI:
            if (can_fight || can_shoot_short_guns) {
                ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
                if (foe) target = foe;
            }
            break;
        case AI_Types::Police_AI:
        case AI_Types::Army_AI:
            if (can_shoot_short_guns) {
                ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
                if (foe) target = foe;
            }
            break;
        case AI_Types::Thugs_AI:
        case AI_Types::Sit_in_car:
            break;
    }
}

void EnemySubscribe::define_statically_target(vc::GameObject* new_target) {
    target = new_target;
}

vc::Vec3 EnemySubscribe::RandomNavSphere(const vc::Vec3& origin, float distance, int layermask) {
    // The point can lie anywhere inside the sphere, and the search around it reaches as far again,
    // so a distance of 80 can give a result up to 160 away.
    const vc::Vec3 point = random().inside_unit_sphere() * distance + origin;
    vc::NavHit hit;
    if (scene().system<vc::NavigationWorld>().sample_position(point, hit, distance, layermask)) return hit.position;
    return origin;  // no surface within reach: stay, and draw again next time
}

void EnemySubscribe::FindClosestTarget(const std::string& tag) {
    vc::GameObject* best = nullptr;
    float best_d2 = 0.0f;
    for (vc::GameObject* o : scene().find_all_with_tag(tag)) {
        if (o == &game_object() || !o->active_in_hierarchy()) continue;
        const float d2 = glm::length2(o->transform().position() - transform().position());
        // Squared distances sort the same way as real ones. The null test lets the first candidate
        // in, and on a tie the earlier one stays.
        if (!best || d2 < best_d2) {
            best = o;
            best_d2 = d2;
        }
    }
    // With no candidate the character targets itself, so the target is not null and its
    // destination is where it already stands.
    if (!best) best = &game_object();
    // Zero lets the character walk right up to a pickable; anything else is approached to 5 units.
    if (agent) agent->stopping_distance = tag == foundation::tags::kPickable ? 0.0f : 5.0f;
    target = best;
}

void EnemySubscribe::pickable_disbale_message_call() {
    // Moves on only when the current pickable has been switched off; another kind of target, or an
    // active pickable, is kept.
    if (target && target->compare_tag(foundation::tags::kPickable) && !target->active_in_hierarchy())
        FindClosestTarget(foundation::tags::kPickable);
}

void EnemySubscribe::Scaling_Stopping_distance(int stop_dis) {
    if (agent) agent->stopping_distance = static_cast<float>(stop_dis);
}

void EnemySubscribe::GetUp_Event() {
    if (m_Capsule) m_Capsule->set_enabled(true);
}

// Undoes the shooting set-up: the gun object and its pose, reload and bullet booleans go off
// together, so no gun animation runs on under the blows. It also sets the fighting behaviour, so a
// call from another state starts a fight.
void EnemySubscribe::Change_behaviour_AI_from_shooting_Imediate() {
    once_active = false;
    if (anim) {
        if (!which_gun_animation_will_run.empty()) anim->set_bool(which_gun_animation_will_run, false);
        anim->set_bool("Reloading", false);
        anim->set_bool("Have_Bullets", false);
    }
    if (Gun_to_be_active_while_shooting_AI) Gun_to_be_active_while_shooting_AI->set_active(false);
    ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
}

void EnemySubscribe::Random_sound_picker_run() {
    const vc::AudioClipRef* pick[] = {&run_sound_1, &run_sound_2, &run_sound_3};
    // An empty slot is a valid draw and plays nothing, so a character with fewer sounds is
    // sometimes silent.
    const vc::AudioClipRef& clip = *pick[random().range(0, 3)];
    if (audio_source && clip) audio_source->play_one_shot(clip);
}

void EnemySubscribe::Random_sound_picker_action() {
    const vc::AudioClipRef* pick[] = {&fight_sound_1, &fight_sound_2, &fight_sound_3};
    const vc::AudioClipRef& clip = *pick[random().range(0, 3)];
    if (audio_source && clip) audio_source->play_one_shot(clip);
}

}  // namespace combat
