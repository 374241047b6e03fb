#pragma once
// The obstacle sensor in front of a traffic car (its `Sensor_collider` object): every few frames,
// in turn with the other sensors, it sweeps a sphere ahead of the car along its heading and asks
// the car to brake while anything on `mask` is in the way (`BrakeApply` once when the way closes,
// `No_Brake` once it clears). Switched off with its object, as police cars and the steal-cars
// objective do.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace city {

class main_car_ai_script;

class car_sensor : public vc::Component {
public:
    float reach = 9.0f;   // how far ahead of the sensor it looks
    float radius = 1.0f;  // half the width of the swept lane
    int check_every = 3;  // frames between two looks; the sensors take turns, a share each frame
    vc::LayerMask mask = 0;
    main_car_ai_script* car = nullptr;

    bool blocked = false;  // what it reported last
    int turn = 0;          // which frame of `check_every` this sensor looks on

    void awake() override;
    void update() override;
    void on_disable() override;
};

}  // namespace city
