// The hero controller's cars: the get-in button near a car's entry volume, the walk to the
// driver's door with the navigation agent, the door, the driver pulled out, the seat, driving
// (the car's hero-driven mode and the chase camera), getting out, giving up when the car goes
// away, and the recovery when the car blows up under the hero. The animations "GetInCar" and
// "GetOutCar" call the door events; each frame while `Drive` is set, the car steps move the
// hero, the driver and the door.
//
// Poses during the sequence are compared in the car's own frame (the hero and the driver are
// children of the seat then), so a car that settles on its wheels by a hair does not keep the
// hero from ever arriving.
#include <cmath>

#include "city/main_car_ai_script.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
#include "foundation/AI_Types.h"
#include "foundation/GameTags.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "hero/ThirdPersonCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TouchControls.h"
#include "vehicles/HeroDrivenCar.h"

namespace hero {

using controller_parts::show;
using controller_parts::shown;

namespace {

const vc::Quat kDoorOpen = vc::euler_degrees(0.0f, 45.0f, 0.0f);

bool same_position(const vc::Vec3& a, const vc::Vec3& b) {
    return vc::length(a - b) < 0.00001f;
}
bool same_rotation(const vc::Quat& a, const vc::Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

// The pose of `t` in the frame of its ancestor `frame`, from local values only.
struct Pose {
    vc::Vec3 position{0.0f};
    vc::Quat rotation = vc::kIdentity;
};
Pose pose_in(const vc::Transform& t, const vc::Transform* frame) {
    Pose p;
    for (const vc::Transform* at = &t; at && at != frame; at = at->parent()) {
        p.position = at->local_position() + at->local_rotation() * (at->local_scale() * p.position);
        p.rotation = at->local_rotation() * p.rotation;
    }
    return p;
}
// The pose of `t` seen from `seat`, both under the same car root.
Pose pose_from(const vc::Transform& t, vc::Transform& seat) {
    const vc::Transform* root = &seat.root();
    const Pose goal = pose_in(t, root);
    const Pose from = pose_in(seat, root);
    const vc::Quat back = glm::inverse(from.rotation);
    return Pose{back * (goal.position - from.position), back * goal.rotation};
}

bool parent_active(const vc::Weak<vc::GameObject>& o) {
    if (!o) return false;
    const vc::Transform* p = o->transform().parent();
    return p ? p->game_object().active_in_hierarchy() : o->active_in_hierarchy();
}

void turn_door(const vc::Weak<vc::GameObject>& door, const vc::Quat& to, float degrees) {
    if (!door) return;
    vc::Transform& t = door->transform();
    t.set_local_rotation(vc::rotate_towards(t.local_rotation(), to, degrees));
}

bool door_at(const vc::Weak<vc::GameObject>& door, const vc::Quat& at) {
    return door && same_rotation(door->transform().local_rotation(), at);
}

}  // namespace

void Player_Tps_Controller::bind_car_operations() {
    bind("drive_car", &Player_Tps_Controller::drive_car);
    bind("Exit_car", &Player_Tps_Controller::Exit_car);
    bind("player_things_recover_after_blast", &Player_Tps_Controller::player_things_recover_after_blast);
    bind("door_open_event", &Player_Tps_Controller::door_open_event);
    bind("door_roll_event", &Player_Tps_Controller::door_roll_event);
    bind("out_of_car", &Player_Tps_Controller::out_of_car);
    bind("out_car_door_close", &Player_Tps_Controller::out_car_door_close);
    bind("Open_car_door", &Player_Tps_Controller::Open_car_door);
}

void Player_Tps_Controller::start_cars() {
    vehicles::HeroDrivenCar::install();
    // A car that blew up with the hero inside throws the hero out through this recovery.
    city::main_car_ai_script::hero_thrown_out = [](city::main_car_ai_script&, vc::GameObject& hero) {
        if (auto* c = hero.get_component<Player_Tps_Controller>()) c->player_things_recover_after_blast();
    };
    // A person hit by the hero's car is hit by the hero.
    scene().system<combat::CombatHooks>().player_driver_of_car = [](vc::GameObject& car_object) -> vc::GameObject* {
        auto* car = car_object.get_component<city::main_car_ai_script>();
        return car ? car->Player_Driver : nullptr;
    };
}

// ---------------------------------------------------------------- buttons

void Player_Tps_Controller::drive_car() {
    // The entry volume went away with its car (switched off while the hero stood in it): there
    // is nothing to get into, and starting would leave the hero frozen in a car that is not there.
    if (!object_that_hit || !object_that_hit->active_in_hierarchy()) {
        show(car_drive_btn, false);
        return;
    }
    fly_off();
    if (free_look_cam_script) free_look_cam_script->m_UpdateType = FreeLookCam::UpdateType::LateUpdate;
    show(near_bullet_sound, false);
    show(car_drive_btn, false);
    Drive = true;
    entry_volumes_inside.clear();  // the volumes are met afresh once out of the car

    vc::Transform* parent = object_that_hit->transform().parent();
    city::main_car_ai_script* car = parent ? parent->game_object().get_component<city::main_car_ai_script>() : nullptr;
    if (car) {
        car_ai_get_components.reset(car);
        auto* obstacle = car->game_object().get_component<vc::NavMeshObstacle>();
        if (obstacle) obstacle->set_enabled(true);
        object_hit_obstacle_car_ai.reset(obstacle);
        sit_place.reset(car->car_sit_transform);
        driver.reset(car->Driver);
        car_door.reset(car->car_door);
        target.reset(car->car_Trigger && car->car_Trigger->transform().child_count() > 1
                         ? &car->car_Trigger->transform().child(1).game_object()
                         : nullptr);
        character_components(false);
        go_towards_car_door = true;
        door_walk_time_ = 0.0f;
    }
    show(kick_btn, false);
}

void Player_Tps_Controller::Exit_car() {
    if (free_look_cam_script) free_look_cam_script->m_UpdateType = FreeLookCam::UpdateType::FixedUpdate;
    if (city::main_car_ai_script* car = car_ai_get_components.get()) {
        car->inputY = 0.0f;
        if (car->car_Trigger && car->car_Trigger->transform().child_count() > 1)
            target.reset(&car->car_Trigger->transform().child(1).game_object());
        car_door.reset(car->car_door);
    }
    show(car_exit_btn, false);
    if (m_Animator) {
        m_Animator->set_bool("drive_car", false);
        m_Animator->set_bool("exit_car", true);
    }
}

void Player_Tps_Controller::player_things_recover_after_blast() {
    // The blast begins as a getting-out would, then throws the hero clear at once.
    Exit_car();
    camera_instant_default();
    show(near_bullet_sound, true);
    character_components(true);
    Drive = false;
    // A step left half done would run again at the next boarding.
    go_towards_car_door = car_door_open_smoothness = car_door_close_smoothness = false;
    get_out_of_car = close_door_outing_car = false;
    if (m_Animator) m_Animator->set_bool("exit_car", false);
    switch_camera_towards_car = false;
    default_player_rot_pos();
    if (free_look_cam_script) free_look_cam_script->SetTarget(&game_object());
    show_seat_volume(false);
}

void Player_Tps_Controller::Open_car_door() {
    if (m_Animator) m_Animator->set_bool("drive_car", true);
}

// ---------------------------------------------------------------- animation events

// The sitting animation's events mean nothing once the boarding was given up (a knock-out).
void Player_Tps_Controller::door_open_event() {
    if (!Drive) return;
    play_once(car_door_audio_source, car_door_open_sound);
    car_door_open_smoothness = true;
}

void Player_Tps_Controller::door_roll_event() {
    if (!Drive) return;
    play_once(car_door_audio_source, car_door_close_sound);
    show_driving_controls(true);
    car_door_close_smoothness = true;
    show(car_exit_btn, true);
}

void Player_Tps_Controller::out_of_car() {
    play_once(car_door_audio_source, car_door_open_sound);
    show_driving_controls(false);
    get_out_of_car = true;
}

void Player_Tps_Controller::out_car_door_close() {
    play_once(car_door_audio_source, car_door_close_sound);
    close_door_outing_car = true;
    show(near_bullet_sound, true);
}

void Player_Tps_Controller::show_driving_controls(bool driving) {
    show(player_control_ui, !driving);
    show(drive_car_ui, driving);
    if (vc::TouchControls* touch = scene().find_system<vc::TouchControls>()) {
        touch->set_group_visible("foot", !driving);
        touch->set_group_visible("car", driving);
        touch->set_visible("Car", true);  // the same control gets in and out
    }
}

void Player_Tps_Controller::show_seat_volume(bool on) {
    for (vc::Transform* c : transform().children()) {
        if (c->game_object().compare_tag(foundation::tags::kCarSitTrigger)) c->game_object().set_active(on);
    }
}

// ---------------------------------------------------------------- entry volumes

void Player_Tps_Controller::on_trigger_enter(vc::Collider& other) {
    vc::GameObject& o = other.game_object();
    if (!o.compare_tag(foundation::tags::kCarSitTrigger) || Drive) return;
    vc::Transform* parent = o.transform().parent();
    if (!parent || !parent->game_object().get_component<city::main_car_ai_script>()) return;
    object_that_hit.reset(&o);
    entry_volumes_inside.emplace_back(&o);
    show(car_drive_btn, true);
}

void Player_Tps_Controller::on_trigger_exit(vc::Collider& other) {
    vc::GameObject& o = other.game_object();
    if (!o.compare_tag(foundation::tags::kCarSitTrigger)) return;
    std::erase_if(entry_volumes_inside,
                  [&o](const vc::Weak<vc::GameObject>& v) { return !v || v.get() == &o || !v->active_in_hierarchy(); });
    // Still in another car's entry volume: that car is the one the button gets into.
    if (!Drive && !entry_volumes_inside.empty()) {
        object_that_hit = entry_volumes_inside.back();
        return;
    }
    show(car_drive_btn, false);
    // While the hero is in a car, the cars it passes must not become the car it gets out of.
    if (Drive) return;
    car_ai_get_components.reset(o.transform().root().game_object().get_component<city::main_car_ai_script>());
}

// ---------------------------------------------------------------- each frame

void Player_Tps_Controller::car_update() {
    if (input().button_pressed("Car")) {
        if (shown(car_drive_btn)) {
            drive_car();
        } else if (shown(car_exit_btn)) {
            Exit_car();
        }
    }
    city::main_car_ai_script* car = car_ai_get_components.get();
    if (Drive && car && car->check_player && car->car_rigidbody) {
        vc::Vec3 v = car->car_rigidbody->velocity();
        v.y = 0.0f;
        distance_driven += vc::length(v) * time().delta_time();
    }
}

// Getting in is given up at whatever step it was: no step is left waiting on the sitting
// animation's events.
void Player_Tps_Controller::abandon_car_entry() {
    go_towards_car_door = car_door_open_smoothness = car_door_close_smoothness = false;
    if (m_Animator) m_Animator->set_bool("drive_car", false);
    if (agent) agent->set_enabled(false);
    target.reset(nullptr);
    character_components(true);
    Drive = false;
    transform().set_parent(nullptr);
    if (free_look_cam_script) free_look_cam_script->m_UpdateType = FreeLookCam::UpdateType::FixedUpdate;
    // Hidden for the trip only.
    show(near_bullet_sound, true);
    if (obstacle_player) obstacle_player->set_enabled(true);
}

void Player_Tps_Controller::car_late_update() {
    if (!Drive) return;
    const float dt = time().delta_time();
    city::main_car_ai_script* car = car_ai_get_components.get();
    vc::Transform* seat = sit_place ? &sit_place->transform() : nullptr;

    // The car blew up before the hero sat down in it: there is no getting in any more.
    const bool boarding = go_towards_car_door || car_door_open_smoothness || car_door_close_smoothness;
    if (boarding && car && car->Car_health <= 0.0f && !car->check_player) {
        abandon_car_entry();
        return;
    }

    // 1. Walk to the door.
    if (go_towards_car_door) {
        if (obstacle_player) obstacle_player->set_enabled(false);
        if (agent && target) {
            agent->set_enabled(true);
            agent->set_destination(target->transform().position());
        }
        // At the door: within half a metre, or as near as the agent brings the hero (it may stop
        // short of the stand place, beside the car's body, and would then creep there for good).
        vc::Vec3 to_door = target ? target->transform().position() - transform().position() : vc::Vec3{0.0f};
        const bool at_door = target && (vc::length(to_door) <= 0.5f ||
                                        (std::hypot(to_door.x, to_door.z) < 1.0f && agent && agent->enabled() &&
                                         vc::length(agent->velocity()) < 0.1f && door_walk_time_ > 1.0f));
        door_walk_time_ = go_towards_car_door ? door_walk_time_ + dt : 0.0f;
        if (target && !at_door) {
            if (tp_character && agent) tp_character->Move(agent->desired_velocity(), false, false);
            // The agent carries the hero; the walk's animation only shows it.
            if (m_Animator) m_Animator->apply_root_motion = false;
        } else {
            if (car) car->inputY = 0.0f;
            if (!parent_active(car_door) || !seat) {
                abandon_car_entry();
            } else {
                transform().set_parent(seat);
            }
            if (tp_character) tp_character->Move(vc::Vec3{0.0f}, false, false);
            if (m_Animator) m_Animator->apply_root_motion = false;
            if (target) {
                const vc::Quat goal = target->transform().local_rotation();
                bool facing = same_rotation(transform().local_rotation(), goal);
                if (!facing) {
                    transform().set_local_rotation(vc::rotate_towards(transform().local_rotation(), goal, 550.0f * dt));
                    const vc::Quat now = transform().local_rotation();
                    facing = std::abs(glm::dot(now, goal)) > 0.9999999f;
                }
                if (facing) {
                    if (agent) agent->set_enabled(false);
                    go_towards_car_door = false;
                    if (m_Animator) m_Animator->set_bool("drive_car", true);
                }
            }
        }
    }

    // 2. Door open: the hero slides onto the seat, the driver out to the stand place.
    if (car_door_open_smoothness && seat) {
        if (door_at(car_door, kDoorOpen)) {
            if (same_position(transform().local_position(), vc::Vec3{0.0f}) &&
                same_rotation(transform().local_rotation(), vc::kIdentity)) {
                car_door_open_smoothness = false;
                if (!parent_active(car_door)) abandon_car_entry();
            }
            transform().set_local_position(vc::move_towards(transform().local_position(), vc::Vec3{0.0f}, 3.0f * dt));
            transform().set_local_rotation(
                vc::rotate_towards(transform().local_rotation(), vc::kIdentity, 250.0f * dt));
            if (driver && driver->active_in_hierarchy() && target && driver->transform().parent() == seat) {
                const Pose stand = pose_from(target->transform(), *seat);
                if (same_position(driver->transform().local_position(), stand.position)) {
                    pull_driver_out();
                } else {
                    vc::Transform& d = driver->transform();
                    d.set_local_position(vc::move_towards(d.local_position(), stand.position, 3.0f * dt));
                    if (auto* ragdoll = driver->get_component<combat::RagdollHelper>()) ragdoll->set_enabled(true);
                    if (auto* a = driver->get_component<vc::Animator>()) a->set_bool("out_car", true);
                }
            }
        }
        turn_door(car_door, kDoorOpen, 300.0f * dt);
    }

    // 3. Door close behind the seated hero: driving.
    if (car_door_close_smoothness) {
        turn_door(car_door, vc::kIdentity, 400.0f * dt);
        if (door_at(car_door, vc::kIdentity)) {
            if (car) car->check_player = true;
            if (free_look_cam_script) {
                free_look_cam_script->SetTarget(player_from_tag.get());
                free_look_cam_script->m_UpdateType = FreeLookCam::UpdateType::FixedUpdate;
            }
            switch_camera_towards_car = true;
            car_door_close_smoothness = false;
            if (object_hit_obstacle_car_ai) object_hit_obstacle_car_ai->set_enabled(false);
            show_seat_volume(true);
            ++cars_taken;
        }
    }

    // 4. Step out to the stand place.
    if (get_out_of_car) {
        if (door_at(car_door, kDoorOpen) && target && seat) {
            const Pose stand = pose_from(target->transform(), *seat);
            if (same_position(transform().local_position(), stand.position) &&
                same_rotation(transform().local_rotation(), stand.rotation)) {
                get_out_of_car = false;
            }
            if (camera_pivot) camera_pivot->transform().set_local_position(first_pos);
            if (free_look_cam_script) free_look_cam_script->SetTarget(&game_object());
            transform().set_local_position(vc::move_towards(transform().local_position(), stand.position, 3.0f * dt));
            transform().set_local_rotation(
                vc::rotate_towards(transform().local_rotation(), stand.rotation, 250.0f * dt));
        }
        if (car) {
            car->check_player = false;
            car->BrakeApply_whenplayergetoutofcar();
        }
        turn_door(car_door, kDoorOpen, 300.0f * dt);
    }

    // 5. Door close behind the hero: on foot again.
    if (close_door_outing_car) {
        if (door_at(car_door, vc::kIdentity)) {
            character_components(true);
            close_door_outing_car = false;
            Drive = false;
            if (m_Animator) m_Animator->set_bool("exit_car", false);
            transform().set_parent(nullptr);
            switch_camera_towards_car = false;
            vc::Quat q = transform().rotation();
            q.x = 0.0f;
            q.z = 0.0f;
            transform().set_rotation(glm::normalize(q));
            if (obstacle_player) obstacle_player->set_enabled(true);
            show_seat_volume(false);
        }
        turn_door(car_door, vc::kIdentity, 300.0f * dt);
    }
}

void Player_Tps_Controller::pull_driver_out() {
    vc::GameObject& d = *driver;
    auto* ragdoll = d.get_component<combat::RagdollHelper>();
    if (ragdoll) ragdoll->set_ragdolled(true);
    if (auto* health = d.get_component<combat::Generic_Health_System>()) health->health -= 10;
    if (auto* brain = d.get_component<combat::EnemySubscribe>()) {
        const std::string& tag = d.tag();
        if (tag == "Enemy_Civilian") {
            brain->types_of_ai = AI_Types::Civilian_AI;
            brain->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
        } else if (tag == "Enemy_Police") {
            brain->types_of_ai = AI_Types::Police_AI;
            brain->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        } else if (tag == "Enemy_Gangster") {
            brain->types_of_ai = AI_Types::Gangster_AI;
            brain->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        } else if (tag == "Enemy_Army") {
            brain->types_of_ai = AI_Types::Army_AI;
            brain->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
        }
        if (auto* a = d.get_component<vc::NavMeshAgent>()) a->set_enabled(true);
        brain->define_statically_target(&game_object());
    } else if (auto* a = d.get_component<vc::NavMeshAgent>()) {
        a->set_enabled(true);
    }
    if (auto* anim = d.get_component<vc::Animator>()) anim->set_bool("Sit_Idle_In_Car", false);
    d.transform().set_parent(nullptr);
    if (ragdoll) ragdoll->ragdoll_to_anim_with_time();
    // Pulled once: the driver now lies beside the car on its own.
    driver.reset(nullptr);
}

}  // namespace hero
