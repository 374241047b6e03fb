#pragma once
// What shots, the eye laser, melee kicks and the characters' shots need of a car: its health
// (`Car_health` of the car component that every car carries). The car component implements this
// interface; the fighting code finds it on the car's root and never includes the car itself.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace combat {

class CarHealth {
public:
    virtual ~CarHealth() = default;
    virtual float get_Car_health() const = 0;
    virtual void set_Car_health(float health) = 0;

    // The car component of the car that a struck volume belongs to: two levels above the volume
    // (its parent's parent, the car's root), or null when the volume is not part of a car.
    static CarHealth* of_car_volume(vc::GameObject& volume_object) {
        vc::Transform* parent = volume_object.transform().parent();
        vc::Transform* root = parent ? parent->parent() : nullptr;
        return root ? root->game_object().get_component<CarHealth>() : nullptr;
    }
};

}  // namespace combat
