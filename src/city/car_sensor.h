#pragma once
// The obstacle sensor in front of a traffic car (its `Sensor_collider` object): each frame it
// sweeps a sphere ahead of the car along its heading and asks the car to brake while anything on
// `mask` is in the way (`BrakeApply` once when the way closes, `No_Brake` once it clears). Switched
// off with its object, as police cars and the steal-cars objective do.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace city {

class main_car_ai_script;

class car_sensor : public vc::Component {
public:
    float reach = 9.0f;   // how far ahead of the sensor it looks
    float radius = 1.0f;  // half the width of the swept lane
    vc::LayerMask mask = 0;
    main_car_ai_script* car = nullptr;

    bool blocked = false;  // what it reported last

    void update() override;
    void on_disable() override;
};

}  // namespace city
