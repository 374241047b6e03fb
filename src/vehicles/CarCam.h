#pragma once
// A chase camera for a car that is driven directly: it eases its pitch and yaw towards the
// target's (plus `Angle` of pitch) with a critically damped spring of `smooth` seconds, turning
// the shorter way, and sits `distance` behind a pivot `height` above the target, pulled in
// before anything on `lineOfSightMask` that blocks the view. With `Switch` not 0 it stays put.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class Transform;
}

namespace vehicles {

class CarCam : public vc::Component {
public:
    vc::Transform* target = nullptr;
    float smooth = 0.3f;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
    vc::LayerMask lineOfSightMask = 0;
    int Switch = 0;
    float yVelocity = 0.0f, xVelocity = 0.0f;

    void late_update() override;
    // How far from `target` along `direction` the camera may sit: up to `distance`, or to the
    // first thing on `lineOfSightMask` in the way.
    float AdjustLineOfSight(const vc::Vec3& target, const vc::Vec3& direction);
};

}  // namespace vehicles
