/*
 * Steers and powers a city car from the player's buttons, keeping no state of its own: what has to
 * last between frames is stored on the car passed in. A car reaches `frame` through the function
 * pointer that `install` sets. Within a frame the order matters: input is read first, so the
 * physics step runs with this frame's throttle and steering already set, and the engine pitch
 * comes last, from the speed the step leaves.
 */
#include "vehicles/HeroDrivenCar.h"

#include "city/main_car_ai_script.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vehicles {

void HeroDrivenCar::install() {
    city::main_car_ai_script::hero_drive = &HeroDrivenCar::frame;
}

void HeroDrivenCar::frame(city::main_car_ai_script& car) {
    // Setup is skipped while `once` stays set, and nothing here clears it, so a later change to
    // the `player_` factors is not copied again from here.
    if (!car.once) {
        if (car.car_Trigger)
            if (auto* sphere = car.car_Trigger->get_component<vc::SphereCollider>()) sphere->set_radius(3.0f);
        car.horsepower = car.player_horse_power;
        car.steering = car.player_steering;
        car.tireGrip = car.player_tire_grip;
        if (car.environment_car) {
            car.transform().set_parent(nullptr);
            if (car.car_rigidbody) car.car_rigidbody->set_is_kinematic(false);
        }
        if (car.police_car && car.main_body_collider)
            car.main_body_collider->set_layer(car.scene().system<vc::PhysicsWorld>().layers().name_to_layer("Enemy"));
        // Cleared first, so the driver stays null when no child of the seat is active; with
        // several active, the first in child order wins.
        car.Player_Driver = nullptr;
        if (car.car_sit_transform) {
            for (vc::Transform* c : car.car_sit_transform->transform().children()) {
                if (c->game_object().active_self()) {
                    car.Player_Driver = &c->game_object();
                    break;
                }
            }
        }
        // A parked car's engine was off: it starts with the hero at the wheel.
        if (car.car_audio_source && !car.car_audio_source->is_playing()) car.car_audio_source->play();
        car.once = true;
    }
    const float dt = car.time().delta_time();
    GetInput(car, car.engine().input(), dt);
    car.physics_step(dt);
    Engine_sound_and_gear(car);
}

void HeroDrivenCar::GetInput(city::main_car_ai_script& car, const vc::Input& input, float dt) {
    if (input.button("Race")) {
        car.inputY = 1.0f;
    } else if (input.button("Brake")) {
        car.inputY = -1.0f;
    } else {
        car.inputY = 0.0f;
    }
    if (input.button("Left")) {
        // The limit is tested before the step, so the axis can end a little past it: with dt 0.1,
        // -0.9 becomes -1.2.
        if (car.car_speed_axis > -1.0f) car.car_speed_axis -= 3.0f * dt;
    } else if (input.button("Right")) {
        if (car.car_speed_axis < 1.0f) car.car_speed_axis += 3.0f * dt;
    } else {
        car.car_speed_axis = 0.0f;
        car.inputX = 0.0f;
        return;
    }
    // For example, an axis of 0.5 and a steering of 30 give 0.5 * (30 * 0.03) = 0.45.
    car.inputX = car.car_speed_axis * (car.steering * 0.03f);
}

void HeroDrivenCar::Engine_sound_and_gear(city::main_car_ai_script& car) {
    if (car.car_audio_source) car.car_audio_source->pitch = car.zVel / car.player_horse_power + 1.0f;
}

}  // namespace vehicles
