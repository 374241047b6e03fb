#pragma once
// A follow camera for a walker that may stand on walls and ceilings: it trails a camera target
// (usually a child of the walker, so it turns with the surface) from behind and above in the
// target's own frame, eases its position and rotation towards that place, and pulls in so that
// no surface comes between it and the target. The target's forward and right are the frame that
// movement input is read in; callers may save and restore its world pose (SurfaceWalker::turn
// swings the body, not the view). Goes on the object with the Camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {

class SmoothFollowCamera : public Component {
public:
    Weak<GameObject> camera_target;
    float distance = 0.9f;  // metres behind the target
    float pitch = 25.0f;    // degrees above the target's forward, seen from behind
    float min_pitch = -5.0f, max_pitch = 70.0f;
    float position_smoothing = 7.0f;  // per second; higher follows tighter
    float rotation_smoothing = 9.0f;
    float look_speed = 3.0f;  // degrees per unit of the look axes
    std::string look_axis_x = "Mouse X";
    std::string look_axis_y = "Mouse Y";
    bool read_look_input = true;
    float collision_margin = 0.06f;
    LayerMask obstacle_mask = kDefaultRaycastLayers;

    // The camera target's axes and pose, as the controller reads and restores them.
    Vec3 target_forward() const;
    Vec3 target_right() const;
    Vec3 target_position() const;
    Quat target_rotation() const;
    void set_target_position(const Vec3& p);
    void set_target_rotation(const Quat& q);

    // Where the camera wants to be now (before smoothing, after pulling in).
    Vec3 desired_position() const;
    // Jumps to the desired place at once (scene start, a change of target).
    void snap();

    void start() override { snap(); }
    void late_update() override;
};

}  // namespace vc
