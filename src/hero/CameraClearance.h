#pragma once
// Keeps the camera out of walls and bodies. It sits on the camera arm, the pivot's child that
// carries the camera at the rig's designed offset: each frame, after the rig has moved, a sphere
// as large as the camera's near view is swept from the pivot towards the designed place, and the
// arm is pulled in before the first wall, car or person it meets (the followed target's own body
// is passed through). It closes in at once and eases back out when the way is clear again. The
// camera's own shake stays on the camera, below the arm.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/physics/PhysicsLayers.h"

namespace hero {

class FreeLookCam;

class CameraClearance : public vc::Component {
public:
    // Designer values.
    vc::LayerMask clip_layers = vc::kDefaultRaycastLayers;  // what the camera keeps out of
    float clearance_radius = 0.35f;                         // the swept sphere, about the near view's size
    float closest_distance = 0.3f;                          // never nearer the pivot than this
    float return_speed = 4.0f;                              // units a second back out towards the designed place
    vc::Weak<FreeLookCam> rig;                              // whose target's body is passed through

    // Distance from the pivot now, and the designed one.
    float distance() const { return distance_; }
    float designed_distance() const { return vc::length(rest_); }

    void awake() override;
    void late_update() override;

private:
    vc::Vec3 rest_{0.0f};  // the arm's designed local position in the pivot
    float distance_ = -1.0f;
};

}  // namespace hero
