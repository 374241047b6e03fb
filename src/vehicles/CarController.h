#pragma once
// An arcade car for a car that is driven directly, without the city car logic: the axis
// "Vertical" is the throttle and "Horizontal" the steering. Each frame it reads the body's flat
// velocity and works out three forces that the next physics steps apply: the engine along the
// car's flat forward (none at or above `maxSpeed`), a turning torque about the car's up, and a
// side grip against sliding that eases from 100 at a stand to `carGrip` at 50 units a second.
// Below `maxSpeedToTurn` there is neither torque nor grip, so a car at a stand cannot turn.
// A frame's forces use the input read in the frame before.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {
class Rigidbody;
class Transform;
}  // namespace vc

namespace vehicles {

class CarController : public vc::Component {
public:
    // Designer values.
    float horizontal = 0.0f;  // steering input, -1..1
    float maxSpeedToTurn = 0.25f;
    vc::Transform* frontleftwheel = nullptr;
    vc::Transform* frontrightwheel = nullptr;
    vc::Transform* rearleftwheel = nullptr;
    vc::Transform* rearRightwheel = nullptr;
    vc::Transform* LFWheelTransform = nullptr;
    vc::Transform* RFWheelTransform = nullptr;
    float myspeed = 0.0f;  // flat speed
    float power = 1200.0f;
    float maxSpeed = 50.0f;
    float carGrip = 70.0f;
    float turnSpeed = 2.5f;

    // Run-time values.
    float slideSpeed = 0.0f;
    vc::Vec3 carRight{0.0f}, carFwd{0.0f}, carUp{0.0f};
    float throttle = 0.0f;
    vc::Vec3 myRight{0.0f}, velo{0.0f}, flatvelo{0.0f}, relativeVelocity{0.0f}, dir{0.0f}, flatDir{0.0f};
    vc::Transform* carTransform = nullptr;
    vc::Rigidbody* thisRigidbody = nullptr;
    vc::Vec3 engineForce{0.0f}, turnVec{0.0f}, imp{0.0f};
    float actualGrip = 0.0f, rev = 0.0f, actualTurn = 0.0f, carMass = 0.0f;
    vc::Vec3 rotationAmount{0.0f};
    std::vector<vc::Transform*> wheelTransform;  // front left, rear left, front right, rear right

    void start() override;
    void update() override;
    void fixed_update() override;
    void late_update() override;

    void InitializeCar();
    void SetUpWheels();
    void CarPhysicsUpdate();
    void CheckInput();
    void RotateVisualWheels();
};

}  // namespace vehicles
