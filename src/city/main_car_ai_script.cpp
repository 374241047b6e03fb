/*
 * Runs a car from its first frame through driving, damage, explosion and reuse. `start` gathers
 * the parts and a driver and switches pool cars off; each later enabling goes through `activate`,
 * which makes the car whole again. `late_update` applies the health rules, picks the branch for a
 * hero, standing, police or road car, and lets `physics_step` turn throttle and steering into
 * motion. Damage just lowers `Car_health`; later frames turn that into smoke and then `Explode`,
 * which books `time_restore`, which books `deactive`, which switches the car off.
 */
#include "city/main_car_ai_script.h"

#include <algorithm>
#include <cmath>

#include "city/Path_maker.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/HeroLink.h"
#include "combat/RagdollHelper.h"
#include "foundation/AI_Types.h"
#include "foundation/Pause_functionality.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace city {

namespace {

// The share `t` is clamped and then eased, so small shares move less than in proportion: from 0 to
// 1 with t = 0.25 gives 0.0625 * 2.5, about 0.156.
float smooth_step(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * t;
}

// A quaternion and its negative are the same rotation, hence the absolute value. The limit accepts
// a difference of roughly 0.16 degrees.
bool same_rotation(const vc::Quat& a, const vc::Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

const vc::Quat kDoorOpen = vc::euler_degrees(0.0f, 45.0f, 0.0f);

void set_active(vc::GameObject* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

// Walks up exactly two parents. An untagged volume, or a tagged one without two levels above it,
// gives null, so callers must check the result.
main_car_ai_script* car_of_volume(vc::GameObject& volume) {
    const std::string& tag = volume.tag();
    if (tag != "AI_Cars" && tag != "Five_Star") return nullptr;
    vc::Transform* parent = volume.transform().parent();
    vc::Transform* root = parent ? parent->parent() : nullptr;
    return root ? root->game_object().get_component<main_car_ai_script>() : nullptr;
}

// `invoke` finds methods by these strings, so a name changed here must change at its callers too.
// Note that "time", booked by `Explode`, runs `time_restore`.
main_car_ai_script::main_car_ai_script() {
    bind("BrakeApply", &main_car_ai_script::BrakeApply);
    bind("No_Brake", &main_car_ai_script::No_Brake);
    bind("BrakeApply_whenplayergetoutofcar", &main_car_ai_script::BrakeApply_whenplayergetoutofcar);
    bind("repeat_horn", &main_car_ai_script::repeat_horn);
    bind("repeat_horn2", &main_car_ai_script::repeat_horn2);
    bind("time", &main_car_ai_script::time_restore);
    bind("deactive", &main_car_ai_script::deactive);
}

void main_car_ai_script::awake() {
    car_rigidbody = game_object().get_component<vc::Rigidbody>();
}

// ---- Start-up and activation ----

void main_car_ai_script::start() {
    // The marker's local position is relative to its parent, so it fits the body only if the
    // marker sits directly under the car.
    if (car_rigidbody && center_of_mass)
        car_rigidbody->set_center_of_mass(center_of_mass->transform().local_position());
    if (collision_particle && collision_particle->transform().child_count() > 0)
        particle_for_collision =
            collision_particle->transform().child(0).game_object().get_component<vc::ParticleSystem>();
    // From here on an enabling runs `activate`; the enabling that came before `start` did not, as
    // the parts were not yet collected.
    start_method_has_passed = true;

    const bool five_star = game_object().tag() == "Five_Star";
    bool switch_off = false;
    if (five_star) {
        if (target) {
            // The height difference is dropped so that the car turns without tilting, and a target
            // straight above or below is skipped because a zero vector cannot be normalized.
            vc::Vec3 to = target->position() - transform().position();
            to.y = 0.0f;
            if (glm::length(to) > 1e-4f) transform().set_rotation(vc::look_rotation(glm::normalize(to)));
        }
    } else if (!mission_car && !environment_car) {
        // Only noted here: the parts and the driver below must be set up first, and the last line
        // of `start` does the switching off.
        switch_off = true;  // pool cars wait for the population manager
    }

    if (car_Trigger) {
        // The designed radius is kept because `late_update` puts it back when `once` is set.
        if (auto* sphere = car_Trigger->get_component<vc::SphereCollider>()) car_trigger_radius = sphere->radius();
        if (car_Trigger->transform().child_count() > 1) police_idle_pos = &car_Trigger->transform().child(1);
    }
    // The two lists run parallel to `all_exploding_objects`. A part without a body still gets a
    // null entry, so `deactive` can use one index for all three.
    for (vc::GameObject* part : all_exploding_objects) {
        def_pos_for_exploded_objects.push_back(part->transform().local_position());
        rigid_for_exploded_objects.push_back(part->get_component<vc::Rigidbody>());
    }
    const int driver_count = static_cast<int>(Drivers.size());
    rand_numb_generator_for_driver = driver_count >= 2 ? random().range(0, driver_count - 1) : 0;
    if (!environment_car && driver_count > 0 && car_sit_transform) {
        const vc::Prefab& pick = *Drivers[static_cast<std::size_t>(rand_numb_generator_for_driver)];
        Driver = &scene().instantiate(pick, car_sit_transform->transform().position(), vc::kIdentity);
        // A five-star car is in play at once and has not been through `activate`, so its driver is
        // seated here. Other drivers stay switched off until `activate` seats them.
        if (five_star) {
            Driver->transform().set_position(car_sit_transform->transform().position());
            Driver->transform().set_rotation(car_sit_transform->transform().rotation());
            Driver->transform().set_parent(&car_sit_transform->transform());
            Driver->set_active(true);
            if (main_body_collider)
                main_body_collider->set_layer(
                    scene().system<vc::PhysicsWorld>().layers().name_to_layer("five_star_cop"));
        } else {
            Driver->set_active(false);
        }
    }
    // Stands outside the block above so that a `Driver` assigned beforehand gets its parts looked
    // up as well.
    if (Driver) {
        driver_enemy_subscribe_script = Driver->get_component<combat::EnemySubscribe>();
        driver_anim = Driver->get_component<vc::Animator>();
        driver_rigid = Driver->get_component<vc::Rigidbody>();
        driver_capsule = Driver->get_component<vc::CapsuleCollider>();
        driver_agent = Driver->get_component<vc::NavMeshAgent>();
        driver_health_system = Driver->get_component<combat::Generic_Health_System>();
    }
    inputY = xVel = zVel = 0.0f;
    // These are the designed handling values; the police branch overwrites `horsepower`, for
    // example, and `late_update` restores all three for a road car when `once` is set.
    horsepower_save = horsepower;
    steering_save = steering;
    tiregrip_save = tireGrip;
    if (switch_off) game_object().set_active(false);
}

void main_car_ai_script::on_enable() {
    if (start_method_has_passed) activate();
}

// Undoes what an earlier life left behind: full health, a moving body, whole parts instead of
// wreckage, and both one-time flags ready again. It then reseats the driver and turns a road car
// along its path.
void main_car_ai_script::activate() {
    Car_health = 100.0f;
    if (car_rigidbody) car_rigidbody->set_is_kinematic(false);
    set_active(Exploded_objects_parent, false);
    set_active(Body, true);
    set_active(Wheel_Meshes, true);
    set_active(Wheel_Colliders, true);
    // A car that smoked and then drove out of range comes back whole, without its smoke.
    set_active(car_health_down_smoke, false);
    explode_once = true;
    car_health_smoke_bool = true;
    check_player = false;

    if (Driver && car_sit_transform) {
        vc::Transform& seat = car_sit_transform->transform();
        // The driver is attached again each time, since an officer who got out was detached from
        // the seat.
        Driver->transform().set_parent(&seat);
        Driver->transform().set_position(seat.position());
        Driver->transform().set_rotation(seat.rotation());
        // Set before the driver is switched on, so code that runs on its enabling already sees a
        // seated character.
        if (driver_enemy_subscribe_script) driver_enemy_subscribe_script->types_of_ai = AI_Types::Sit_in_car;
        Driver->set_active(true);
        if (driver_enemy_subscribe_script)
            driver_enemy_subscribe_script->ai_behaviour_action = AI_Behaviour_Actions::Sit_Car;
        if (driver_anim) driver_anim->set_bool("Sit_Idle_In_Car", true);
        // With its body kinematic and its capsule and agent off, the driver is carried by the seat
        // instead of being moved by physics or navigation.
        if (driver_rigid) driver_rigid->set_is_kinematic(true);
        if (driver_capsule) driver_capsule->set_enabled(false);
        if (driver_agent) driver_agent->set_enabled(false);
        if (driver_health_system) driver_health_system->health = 100;
    }
    isbrake = false;

    if (environment_car) return;
    // A police car chases its target instead of following a path, so it leaves before the path is
    // looked up.
    if (police_car) {
        set_active(Sensor_collider, false);
        if (main_body_collider)
            main_body_collider->set_layer(scene().system<vc::PhysicsWorld>().layers().name_to_layer("five_star_cop"));
        return;
    }
    if (!path_ref) return;
    path = path_ref->game_object().get_component<Path_maker>();
    if (!path || path->optimized_list_of_nodes.empty()) return;
    // The car has been placed on `currentnode`, so it faces the node after it: on a path of 5
    // nodes, a car at node 4 faces node 0.
    const std::size_t n = path->optimized_list_of_nodes.size();
    const std::size_t next =
        static_cast<std::size_t>(currentnode) + 1 >= n ? 0 : static_cast<std::size_t>(currentnode) + 1;
    vc::Vec3 to = path->optimized_list_of_nodes[next]->position() - transform().position();
    to.y = 0.0f;
    if (glm::length(to) > 1e-4f) transform().set_rotation(vc::look_rotation(glm::normalize(to)));
}

// ---- Per frame ----

void main_car_ai_script::late_update() {
    // Freezing the body stops the car in place. `pause_once` makes the release happen a single
    // time, on the first frame after the pause.
    if (Pause_functionality::pause) {
        if (car_rigidbody) car_rigidbody->set_is_kinematic(true);
        pause_once = true;
        return;
    }
    if (pause_once) {
        if (car_rigidbody) car_rigidbody->set_is_kinematic(false);
        pause_once = false;
    }
    // Comes before the branches so that smoke and explosion work for every kind of car, the hero's
    // included.
    apply_health_rules();
    tiresOnGround = touchLB + touchLF + touchRB + touchRF;
    FtiresOnGround = touchLF + touchRF;
    BtiresOnGround = touchLB + touchRB;
    const float dt = time().delta_time();

    if (check_player) {
        // Whoever installs `hero_drive` takes over the whole frame, including the physics step;
        // without it the car runs on the input it already has.
        if (hero_drive)
            hero_drive(*this);
        else
            physics_step(dt);
        return;
    }
    if (mission_car || environment_car) {
        // No throttle, but the physics step still runs, so a standing car keeps its grip and its
        // downward forces.
        inputY = 0.0f;
        physics_step(dt);
        return;
    }
    if (police_car) {
        // Set once the officer has got out. From then on the car is no longer driven, and a
        // five-star car is destroyed when the camera is farther away than the despawn radius.
        if (!not_more_police) {
            horsepower = 90.0f;
            // Worked out before `police_driver`, so a brake set there cuts the throttle from the
            // next frame.
            inputY = isbrake ? 0.0f : 1.0f;
            police_driver(dt);
            if (target) steer_towards(target->position(), dt);
            physics_step(dt);
            once = false;
        } else if (game_object().tag() == "Five_Star" &&
                   camera_distance() > static_cast<float>(radius_to_destroy_vehicle)) {
            scene().destroy(game_object());
        }
        return;
    }
    if (once) {
        horsepower = horsepower_save;
        steering = steering_save;
        tireGrip = tiregrip_save;
        if (car_Trigger)
            if (auto* sphere = car_Trigger->get_component<vc::SphereCollider>()) sphere->set_radius(car_trigger_radius);
    }
    once = false;
    inputY = isbrake ? 0.0f : 1.0f;
    road_driver(dt);
    // `road_driver` may just have sent the car back to the pool, and a car that is off must not be
    // pushed.
    if (!game_object().active_self()) return;  // despawned
    physics_step(dt);
}

// One step per frame: a hit that takes health from 15 to -5 starts the smoke on this frame and the
// explosion on the next. The flags keep each from repeating until `activate` sets them again.
void main_car_ai_script::apply_health_rules() {
    if (Car_health <= 10.0f && car_health_smoke_bool) {
        set_active(car_health_down_smoke, true);
        car_health_smoke_bool = false;
    } else if (Car_health <= 0.0f && explode_once) {
        Explode();
        explode_once = false;
    }
}

// Does nothing while the body is kinematic, as it is during a pause and after an explosion.
// Otherwise it applies drive, grip and downward forces in turn and then steers by rotating the car
// directly.
void main_car_ai_script::physics_step(float dt) {
    if (!car_rigidbody || car_rigidbody->is_kinematic()) return;
    const vc::Vec3 local = transform().inverse_transform_direction(car_rigidbody->velocity());
    xVel = local.x;
    zVel = local.z;
    const vc::Vec3 forward = transform().forward();
    const vc::Vec3 up = transform().up();
    const vc::Vec3 right = transform().right();

    // With horsepower 90, full throttle and a frame of 0.02 seconds, the force is 90 * 400 * 0.02
    // = 720.
    auto drive = [&] { car_rigidbody->add_force(forward * inputY * (horsepower * 400.0f) * dt); };
    // Forward drive needs a front wheel on the ground. Without throttle, a car not driven by the
    // hero is pressed down harder the faster it rolls, 2500 at speed 10; the last branch lets the
    // hero's negative input drive backwards.
    if (inputY > 0.0f) {
        if (FtiresOnGround >= 1) drive();
    } else if (BtiresOnGround >= 1 && !check_player) {
        car_rigidbody->add_force(up * (std::abs(zVel) * -250.0f));
    } else {
        drive();
    }

    // With four wheels down, a force against the sideways speed keeps the car from sliding, and
    // another presses it to the road. With fewer, one gravity's worth of force is added to bring
    // it down.
    if (tiresOnGround >= 4) {
        car_rigidbody->add_force(right * xVel * (tireGrip * -140.0f) * dt);
        car_rigidbody->add_force(up * (std::abs(zVel) * -5000.0f) * dt);
    } else {
        car_rigidbody->add_force(up * -1.0f * dt);
        car_rigidbody->add_force(scene().system<vc::PhysicsWorld>().gravity() * car_rigidbody->mass());
    }

    float turn = inputX * dt * steering;
    // The turn is limited by forward speed, so a car at rest cannot spin on the spot. At speed 5
    // the limit is 1, and a wanted turn of 3 becomes 1, which rotates the car by 2.
    const float limit = std::abs(0.2f * zVel);
    turn = std::clamp(turn, -limit, limit);
    // In reverse the same wheel position must swing the car the other way.
    if (zVel < 0.0f) turn = -turn;
    vc::Vec3 w = car_rigidbody->angular_velocity();
    // Spin about the vertical axis is removed so that collisions do not add to the heading set by
    // the rotation below; the other two axes keep theirs.
    w.y = 0.0f;
    car_rigidbody->set_angular_velocity(w);
    transform().rotate(vc::Vec3{0.0f, 2.0f * turn, 0.0f});
}

// Without a camera the distance is 0, so the car counts as near and is not taken away.
float main_car_ai_script::camera_distance() const {
    vc::Camera* cam = vc::Camera::main(scene());
    if (!cam) return 0.0f;
    return glm::length(cam->transform().position() - transform().position());
}

// The bearing is the sideways part of the direction in the car's own space: a point 3 to the right
// and 4 ahead gives 0.6. With steering 100 and a frame of 0.02 seconds the share is 0.4, eased to
// about 0.35, so `inputX` covers about a third of the gap.
void main_car_ai_script::steer_towards(const vc::Vec3& point, float dt) {
    const vc::Vec3 rel = transform().inverse_transform_point(point);
    const float len = glm::length(rel);
    const float bearing = len > 1e-5f ? rel.x / len : 0.0f;
    inputX = smooth_step(inputX, bearing, steering * 0.2f * dt);
}

void main_car_ai_script::road_driver(float dt) {
    if (!path || path->optimized_list_of_nodes.empty()) return;
    const std::size_t n = path->optimized_list_of_nodes.size();
    // `currentnode` is given from outside when the car is placed, so an index that does not fit
    // this path restarts at node 0.
    if (currentnode < 0 || static_cast<std::size_t>(currentnode) >= n) currentnode = 0;
    vc::Transform* node = path->optimized_list_of_nodes[static_cast<std::size_t>(currentnode)];
    // Within 3 units the node counts as reached and the next one becomes the goal, with the last
    // leading back to node 0. At most one node is passed per frame.
    if (!check_player && glm::length(transform().position() - node->position()) < 3.0f) {
        currentnode = static_cast<std::size_t>(currentnode) + 1 >= n ? 0 : currentnode + 1;
        next_node = currentnode;
        node = path->optimized_list_of_nodes[static_cast<std::size_t>(currentnode)];
    }
    if (camera_distance() > static_cast<float>(radius_to_destroy_vehicle)) {
        // Switching off returns the car to the pool; the caller checks for this before it applies
        // forces.
        game_object().set_active(false);
        return;
    }
    steer_towards(node->position(), dt);
}

// Within 10 units of the target the car brakes, and the officer starts to get out once it is
// nearly still. A car that has come to rest between 10 and 60 units away is treated as arrived
// too; farther off it keeps its throttle.
void main_car_ai_script::police_driver(float dt) {
    if (!target || !car_rigidbody) return;
    const float d = glm::length(target->position() - transform().position());
    const float v = glm::length(car_rigidbody->velocity());
    if (d <= 10.0f) {
        isbrake = true;
        if (v <= 1.0f) officer_step(dt);
    } else if (v <= 1.0f && d <= 60.0f) {
        isbrake = true;
        officer_step(dt);
    }
}

// Called on successive frames and advances a little each time: the door swings open, then the
// officer moves to the standing point, then he becomes a walking fighter. A missing door or driver
// means the officer stays in.
void main_car_ai_script::officer_step(float dt) {
    if (car_door && Driver && same_rotation(car_door->transform().local_rotation(), kDoorOpen)) {
        const vc::Vec3 stand = police_idle_pos ? police_idle_pos->position() : Driver->transform().position();
        const vc::Vec3 at = Driver->transform().position();
        // Arrived: the officer gets his police role, collisions, navigation and target, and is
        // detached before his body is released, so the car no longer carries him.
        // `not_more_police` then ends these calls.
        if (glm::length(stand - at) < 1e-3f) {
            if (driver_enemy_subscribe_script) {
                driver_enemy_subscribe_script->types_of_ai = AI_Types::Police_AI;
                driver_enemy_subscribe_script->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
            }
            if (driver_capsule) driver_capsule->set_enabled(true);
            if (driver_agent) driver_agent->set_enabled(true);
            if (driver_enemy_subscribe_script && target)
                driver_enemy_subscribe_script->define_statically_target(&target->game_object());
            if (driver_anim) driver_anim->set_bool("Sit_Idle_In_Car", false);
            Driver->transform().set_parent(nullptr);
            if (driver_rigid) driver_rigid->set_is_kinematic(false);
            not_more_police = true;
            check_player = false;
        } else {
            const vc::Vec3 step = stand - at;
            const float len = glm::length(step);
            const float move = 3.0f * dt;
            // A last step shorter than `move` lands exactly on the point, so the arrival test
            // passes on the next frame. At 0.02 seconds a frame, a step is 0.06.
            Driver->transform().set_position(len <= move ? stand : at + step / len * move);
        }
    }
    if (car_door) {
        vc::Transform& door = car_door->transform();
        // At 300 degrees a second the 45 degrees take about 0.15 seconds; the walk above waits for
        // that.
        door.set_local_rotation(vc::rotate_towards(door.local_rotation(), kDoorOpen, 300.0f * dt));
    }
    if (driver_anim) driver_anim->set_bool("out_car", true);
}

// ---- Brake and horn ----

void main_car_ai_script::BrakeApply() {
    if (check_player) return;
    isbrake = true;
    // The horn sounds only if the car is still braking a second later, so short stops stay silent.
    invoke("repeat_horn", 1.0f);
}

void main_car_ai_script::No_Brake() {
    if (check_player) return;
    isbrake = false;
}

// Unlike the other two brake calls this one has no `check_player` test, so it works while the car
// still counts as the hero's. It books no horn.
void main_car_ai_script::BrakeApply_whenplayergetoutofcar() {
    isbrake = true;
    if (car_audio_source) car_audio_source->pitch = 1.0f;
}

// Alternates with `repeat_horn2` while the car stays braked: after a brake at 0 the horn sounds at
// 1, 6, 18, 23 and 35 seconds. `No_Brake` cancels nothing; the next booked call sees the brake off
// and ends the chain.
void main_car_ai_script::repeat_horn() {
    if (check_player || !isbrake || !car_audio_source || !car_audio_source->enabled() ||
        !game_object().active_in_hierarchy())
        return;
    car_audio_source->play_one_shot(car_horn);
    ++horns;
    invoke("repeat_horn2", 5.0f);
}

void main_car_ai_script::repeat_horn2() {
    if (check_player || !isbrake) return;
    if (car_audio_source) car_audio_source->play_one_shot(car_horn);
    ++horns;
    invoke("repeat_horn", 12.0f);
}

// ---- Damage ----

void main_car_ai_script::Explode() {
    // Holds the wreck still, and also makes `physics_step` skip the car from now on.
    if (car_rigidbody) car_rigidbody->set_is_kinematic(true);
    set_active(Exploded_objects_parent, true);
    set_active(Body, false);
    set_active(Wheel_Meshes, false);
    set_active(Wheel_Colliders, false);
    const bool football = hero_in_football_form ? hero_in_football_form() : combat::hero_link::robot_ball();
    if (!football) {
        // Slow motion at a tenth of normal speed. The fixed step shrinks by the same factor, to
        // 0.002, so physics stays smooth; both hold until `time_restore`.
        engine().time().set_time_scale(0.1f);
        engine().time().set_fixed_delta_time(0.1f * 0.02f);
    }
    // The driver takes 100, the full health `activate` gives him. When the hero is at the wheel
    // his share is dealt in `time_restore` instead.
    if (Driver && !check_player) {
        if (driver_health_system) driver_health_system->health_system_ai_ragdoll(100);
        if (auto* ragdoll = Driver->get_component<combat::RagdollHelper>()) ragdoll->set_ragdolled(true);
    }
    invoke("time", 0.2f);
    const vc::Vec3 at = transform().position();
    for (vc::Rigidbody* body : rigid_for_exploded_objects) {
        if (!body) continue;
        // The parts are kinematic while the car is whole and must be released before the blast can
        // move them.
        body->set_is_kinematic(false);
        body->add_explosion_force(2000.0f, at, 25.0f);
    }
    ++explosions;
    Blast_surrounding_effect();
}

// Damage and ragdoll reach everything found within 15 units, while the pushes are given a radius
// of 5. What happens to each collider depends on its tag.
void main_car_ai_script::Blast_surrounding_effect() {
    const vc::Vec3 at = transform().position();
    const std::vector<vc::Collider*> found = scene().system<vc::PhysicsWorld>().overlap_sphere(at, 15.0f);
    for (vc::Collider* c : found) {
        vc::GameObject& o = c->game_object();
        const std::string& tag = o.tag();
        vc::Rigidbody* body = c->attached_rigidbody();
        // Matches any tag that contains `tag_must`, so one setting can cover several kinds of
        // character.
        if (tag.find(tag_must) != std::string::npos && body) {
            body->add_explosion_force(200.0f, at, 5.0f);
            if (auto* ragdoll = o.get_component_in_parent<combat::RagdollHelper>()) ragdoll->set_ragdolled(true);
            if (auto* health = o.get_component_in_parent<combat::Generic_Health_System>())
                health->health_system_ai_ragdoll(100);
        } else if (tag == "Player") {
            vc::GameObject* hero = combat::hero_link::hero(scene());
            // The collider may belong to a part of the hero, so the linked hero object is
            // preferred and the collider's own object is the fallback.
            vc::GameObject& who = hero ? *hero : o;
            if (auto* hero_body = who.get_component<vc::Rigidbody>()) hero_body->add_explosion_force(200.0f, at, 5.0f);
            auto* ragdoll = who.get_component<combat::RagdollHelper>();
            if (ragdoll) ragdoll->set_ragdolled(true);
            const float left = combat::hero_link::player_health_functionality(who, 100);
            // The hero falls in either case; he gets up again only if health remains after the
            // damage.
            if (left > 0.0f && ragdoll) ragdoll->set_ragdolled(false);
        } else if (tag == "AI_Cars") {
            // Other cars are pushed but lose no health here, so one explosion does not set off the
            // next.
            if (auto* other = o.transform().root().game_object().get_component<vc::Rigidbody>())
                other->add_explosion_force(10.0f, at, 5.0f);
        }
    }
}

// Ends the slow motion, then deals with a hero who was in the seat, and leaves the wreck lying for
// 5 more seconds.
void main_car_ai_script::time_restore() {
    engine().time().set_time_scale(1.0f);
    engine().time().set_fixed_delta_time(0.02f);
    set_active(car_health_down_smoke, false);
    if (check_player && car_sit_transform) {
        vc::GameObject* hero = nullptr;
        for (vc::Transform* c : car_sit_transform->transform().children()) {
            // A switched-off driver can share the seat with the hero, so the first active child is
            // taken.
            if (c->game_object().active_self()) {
                hero = &c->game_object();
                break;
            }
        }
        if (hero) {
            if (hero_thrown_out) hero_thrown_out(*this, *hero);
            auto* ragdoll = hero->get_component<combat::RagdollHelper>();
            if (ragdoll) ragdoll->set_ragdolled(true);
            const float left = combat::hero_link::player_health_functionality(*hero, 100);
            if (left > 0.0f && ragdoll) ragdoll->set_ragdolled(false);
            // The hero must leave the car's hierarchy before `deactive` switches the car off, or
            // he would be switched off with it.
            hero->transform().set_parent(nullptr);
        }
    }
    invoke("deactive", 5.0f);
}

// Puts the parts back and freezes them, ready for another explosion, before the car goes off. The
// visible body is restored later by `activate`.
void main_car_ai_script::deactive() {
    for (std::size_t i = 0; i < all_exploding_objects.size(); ++i) {
        vc::Transform& t = all_exploding_objects[i]->transform();
        t.set_local_position(def_pos_for_exploded_objects[i]);
        t.set_local_rotation(t.parent() ? t.parent()->local_rotation() : vc::kIdentity);
        if (rigid_for_exploded_objects[i]) rigid_for_exploded_objects[i]->set_is_kinematic(true);
    }
    game_object().set_active(false);
}

void main_car_ai_script::on_collision_enter(const vc::Collision& collision) {
    if (!collision.game_object) return;
    vc::GameObject& other = *collision.game_object;
    const std::string& tag = other.tag();
    auto place_effect = [&] {
        point_hit = collision.point;
        pos = collision.point;
        // Turns the effect's up direction onto the surface normal, so it sprays away from the
        // surface that was hit.
        rot = vc::from_to_rotation(vc::kUp, collision.normal);
        if (collision_particle) {
            collision_particle->transform().set_position(pos);
            collision_particle->transform().set_rotation(rot);
        }
    };
    auto sound = [&](const vc::AudioClipRef& clip) {
        if (car_collision_audiosource) car_collision_audiosource->play_one_shot(clip);
    };
    auto sparks = [&] {
        if (particle_for_collision) particle_for_collision->play();
    };
    // The hero's car has its own rules and returns before the traffic rules: it takes 5 from a car
    // it hits, loses 10 against buildings and knocks props loose.
    if (check_player) {
        if (tag == "AI_Cars" || tag == "Five_Star") {
            if (main_car_ai_script* car = car_of_volume(other)) car->Car_health -= 5.0f;
            place_effect();
            sparks();
            sound(car_collide_sound);
        } else if (tag == "Buildings") {
            Car_health -= 10.0f;
            sound(human_collide_sound);
            sparks();
        } else if (tag == "props") {
            // The prop is detached and its body released, so it flies off instead of standing
            // fixed.
            other.transform().set_parent(nullptr);
            if (auto* body = other.get_component<vc::Rigidbody>()) body->set_is_kinematic(false);
            sparks();
            sound(car_collide_sound);
        }
        return;
    }
    if (tag == "AI_Cars" || tag == "Five_Star") {
        // The loss goes to the other car. When two traffic cars collide and both get the event,
        // each takes 10 from the other.
        if (main_car_ai_script* car = car_of_volume(other)) car->Car_health -= 10.0f;
        place_effect();
        sound(car_collide_sound);
    } else if (tag == "Buildings") {
        Car_health -= 10.0f;
        sound(human_collide_sound);
    } else if (tag == "player_football") {
        // Without a body on the other side the relative velocity stands in for its speed. Above 7
        // the hit costs 100, a full health bar, so the car smokes and then explodes, and the
        // offence is reported at once.
        const vc::Vec3 v = collision.rigidbody ? collision.rigidbody->velocity() : collision.relative_velocity;
        if (glm::length(v) > 7.0f) {
            Car_health -= 100.0f;
            sound(human_collide_sound);
            scene().system<combat::CombatHooks>().report_offence();
        }
    }
}

}  // namespace city
