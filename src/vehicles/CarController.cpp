/*
 * Drives a rigid body from two input axes. update works out the forces and keeps them in fields,
 * fixed_update applies the latest ones at the physics rate, and late_update turns the wheel
 * visuals. InitializeCar must run first, since it sets the transform, body, mass and axes the
 * others use.
 */
#include "vehicles/CarController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace vehicles {

void CarController::start() {
    InitializeCar();
}

void CarController::InitializeCar() {
    carTransform = &transform();
    thisRigidbody = game_object().get_component<vc::Rigidbody>();
    carUp = carTransform->up();
    carMass = thisRigidbody ? thisRigidbody->mass() : 0.0f;
    carFwd = vc::kForward;
    carRight = vc::kRight;
    SetUpWheels();
    // A centre of mass below the body's origin makes the car harder to tip over.
    if (thisRigidbody) thisRigidbody->set_center_of_mass(vc::Vec3{0.0f, -0.75f, 0.35f});
}

void CarController::SetUpWheels() {
    // One missing wheel leaves the whole list empty; RotateVisualWheels then does nothing, while
    // the car still drives.
    if (!frontleftwheel || !frontrightwheel || !rearleftwheel || !rearRightwheel) {
        engine().log().write("wheel transforms never assigned");
        return;
    }
    wheelTransform = {frontleftwheel, rearleftwheel, frontrightwheel, rearRightwheel};
}

void CarController::update() {
    CarPhysicsUpdate();
    CheckInput();
}

void CarController::CarPhysicsUpdate() {
    if (!thisRigidbody) return;
    myRight = carTransform->right();
    velo = thisRigidbody->velocity();
    flatvelo = vc::Vec3{velo.x, 0.0f, velo.z};
    dir = carTransform->transform_direction(carFwd);
    flatDir = vc::normalized(vc::Vec3{dir.x, 0.0f, dir.z});
    relativeVelocity = carTransform->inverse_transform_direction(flatvelo);
    // Signed sideways speed: positive when the car slides to its right.
    slideSpeed = glm::dot(myRight, flatvelo);
    myspeed = vc::length(flatvelo);
    const float along = glm::dot(flatvelo, flatDir);
    // Only -1 or 1; a car at a stand counts as rolling forward.
    rev = along < 0.0f ? -1.0f : 1.0f;
    engineForce = flatDir * (power * throttle) * carMass;
    // Steering is mirrored while rolling backwards, so the car turns the way its front wheels
    // point.
    actualTurn = rev < 0.1f ? -horizontal : horizontal;
    turnVec = carUp * turnSpeed * actualTurn * carMass * 800.0f;
    // With carGrip at 70, a speed of 25 gives a factor of 0.5 and a grip of 85.
    actualGrip = vc::lerp(100.0f, carGrip, myspeed * 0.02f);
    // The minus sign makes the push oppose the slide.
    imp = myRight * -(actualGrip * slideSpeed * carMass);
}

void CarController::CheckInput() {
    horizontal = input().axis("Horizontal");
    throttle = input().axis("Vertical");
}

void CarController::fixed_update() {
    if (!thisRigidbody) return;
    const float h = time().fixed_delta_time();
    if (myspeed < maxSpeed) thisRigidbody->add_force(engineForce * h);
    if (myspeed > maxSpeedToTurn) {
        thisRigidbody->add_torque(turnVec * h);
        thisRigidbody->add_force(imp * h);
    } else if (myspeed == maxSpeedToTurn) {
        thisRigidbody->add_force(imp * h);
    }
}

void CarController::late_update() {
    RotateVisualWheels();
}

void CarController::RotateVisualWheels() {
    if (wheelTransform.empty()) return;  // no wheel visuals to turn
    if (LFWheelTransform && RFWheelTransform && frontleftwheel) {
        const vc::Vec3 e = frontleftwheel->local_euler_angles();
        // Both front wheels take the front left wheel's x and z angles, and yaw up to 30 degrees
        // at full steering.
        const vc::Quat steer = vc::euler_degrees(e.x, horizontal * 30.0f, e.z);
        LFWheelTransform->set_local_rotation(steer);
        RFWheelTransform->set_local_rotation(steer);
    }
    // 57.29578 turns radians into degrees. At 10 units a second and a 0.02 second frame this is
    // 0.32 radians, about 18 degrees; in reverse the sign flips and the wheels roll back.
    rotationAmount = carRight * (relativeVelocity.z * 1.6f * time().delta_time() * 57.29578f);
    for (vc::Transform* w : wheelTransform) w->rotate(rotationAmount, vc::Space::Self);
}

}  // namespace vehicles
