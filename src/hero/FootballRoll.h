#pragma once
// The hero's football body: a ball that rolls where the stick points, along the camera's ground
// axes, and faster while "Run" is held. It is driven by torque, so it rolls and grips rather than
// slides, with a push along the ground to answer the stick at once; above its top speed it gets
// no more push. While the hero is a ball the hero's controller is put away, so the ball also
// listens for the "Fly" and "Football" controls on its behalf. Freezes while the game is paused.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Rigidbody;
}

namespace hero {

class FootballRoll : public vc::Component {
public:
    // Designer values.
    float roll_torque = 60.0f;    // torque at full stick, newton metres
    float push_force = 250.0f;    // push along the ground at full stick, newtons
    float top_speed = 9.0f;       // units per second
    float run_top_speed = 15.0f;  // while "Run" is held
    float run_factor = 1.8f;      // torque and push while "Run" is held

    vc::Weak<vc::Rigidbody> rb;  // taken at creation

    // How far the ball has rolled, ground distance (the headless run's summary).
    float distance_rolled = 0.0f;

    void awake() override;
    void update() override;
    void fixed_update() override;

    // The wanted ground direction for the stick (h, v) seen from a camera facing `camera_forward`;
    // zero without input. Its length is the stick's, at most 1.
    static vc::Vec3 stick_direction(float h, float v, const vc::Vec3& camera_forward);

private:
    bool pause_once_ = false;
};

}  // namespace hero
