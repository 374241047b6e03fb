#pragma once
// One wheel of a city car, on the wheel's sphere volume: each frame a ray down from the wheel
// finds the ground, tells the car whether the wheel touches it, hangs the wheel visual by the
// suspension's compression, turns a front wheel's steering pivot and spins the visual with speed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class GameObject;
}

namespace city {

class main_car_ai_script;

class wheel_script : public vc::Component {
public:
    vc::GameObject* body_and_wheel_meshes = nullptr;  // the car root
    vc::GameObject* turnObj = nullptr;                // steering pivot of a front wheel, optional
    vc::GameObject* wheelObj = nullptr;               // the wheel visual
    bool frontTire = false;
    float wheelHangDistance = 1.0f;
    // What the ground ray sees: the car's own volumes are left out by layer.
    vc::LayerMask ground_mask = vc::kDefaultRaycastLayers;

    float suspensionRange = 0.0f;
    float radius = 0.5f;
    vc::Vec3 goalPos{0.0f};
    vc::Vec3 WheelstartPos{0.0f};
    bool touchGround = false;

    void start() override;
    void update() override;
    void setTouchGround(bool touch);

private:
    main_car_ai_script* car() const;
};

}  // namespace city
