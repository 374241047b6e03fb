#pragma once
// What the scripted players (the sandbox fight, the story run) share to aim as a player does:
// which characters are still standing, where their chest is, and how far to move the mouse this
// frame to bring the crosshair onto a point.
#include "platform/core/Math.h"

namespace combat {
class EnemySubscribe;
}
namespace hero {
class Player_Tps_Controller;
}

namespace content {

// On, with a health component and health left.
bool fighter_alive(const combat::EnemySubscribe* c);

// The chest bone of the character's rig, or a point 1.3 above its feet without one.
vc::Vec3 chest_of(combat::EnemySubscribe& c);

struct AimStep {
    vc::Vec2 mouse;       // "Mouse X" / "Mouse Y" for this frame: a share of the error, clamped
    float error_degrees;  // angle between the crosshair's direction and the point's, seen from the camera
};

// One frame's mouse move towards `point`, from the hero's camera and crosshair.
AimStep aim_step(const hero::Player_Tps_Controller& hero, const vc::Vec3& point);

}  // namespace content
