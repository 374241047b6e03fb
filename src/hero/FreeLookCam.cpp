/*
 * Moves and turns the camera rig. The physics step or the late update moves it towards the target,
 * while the frame update either turns it from the mouse or, when the hero drives, sets both its
 * rotation and position behind the car. Free look splits yaw and pitch between rig and pivot; the
 * chase puts both on the rig.
 */
#include "hero/FreeLookCam.h"

#include <algorithm>

#include "foundation/GameTags.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

namespace {
// Smooth damping of an angle that always turns the shorter way.
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float dt) {
    // From 350 to 10 degrees the difference is 20, so the goal becomes 370 and the angle moves 20
    // forward instead of 340 back.
    return vc::smooth_damp(current, current + vc::delta_angle(current, target), velocity, smooth_time, dt);
}
}  // namespace

vc::Weak<FreeLookCam> FreeLookCam::cam_script;

FreeLookCam::FreeLookCam() {
    bind("SetTarget", [this](const vc::OpArg& a) { SetTarget(a.as_object()); });
}

void FreeLookCam::awake() {
    if (!cam_script) cam_script.reset(this);
    // Parts already assigned are kept; the first children only fill the gaps.
    if (!m_Pivot && transform().child_count() > 0) m_Pivot.reset(&transform().child(0).game_object());
    if (m_Pivot && !m_Cam && m_Pivot->transform().child_count() > 0) {
        m_Cam.reset(&m_Pivot->transform().child(0).game_object());
    }
    if (m_Pivot) {
        // Free look rewrites the pivot's pitch alone, so its designed yaw and roll are remembered
        // here.
        m_PivotEulers = m_Pivot->transform().local_euler_angles();
        m_PivotTargetRot = m_Pivot->transform().local_rotation();
    }
    m_TransformTargetRot = transform().local_rotation();
}

void FreeLookCam::SetTarget(vc::GameObject* target) {
    m_Target.reset(target);
}

void FreeLookCam::FindAndTargetPlayer() {
    // When no tagged object is found, the previous target stays in place.
    if (vc::GameObject* player = scene().find_with_tag(foundation::tags::kPlayer)) SetTarget(player);
}

void FreeLookCam::fixed_update() {
    if (m_AutoTargetPlayer && (!m_Target || !m_Target->active_in_hierarchy())) FindAndTargetPlayer();
    // The target check runs in both callbacks, but the rig moves in just the one chosen by
    // `m_UpdateType`, so it is not moved twice.
    if (m_UpdateType == UpdateType::FixedUpdate) FollowTarget(time().delta_time());
}

void FreeLookCam::late_update() {
    if (m_AutoTargetPlayer && (!m_Target || !m_Target->active_in_hierarchy())) FindAndTargetPlayer();
    if (m_UpdateType == UpdateType::LateUpdate) FollowTarget(time().delta_time());
}

void FreeLookCam::FollowTarget(float dt) {
    if (!m_Target) return;
    const vc::Vec3 here = transform().position();
    // Covers a share of the remaining gap: a step of 0.02 at speed 1 closes 2 percent. The clamp
    // stops a long frame from overshooting the target.
    transform().set_position(here + (m_Target->transform().position() - here) * vc::clamp01(dt * m_MoveSpeed));
}

void FreeLookCam::update() {
    if (Player_Tps_Controller::switch_camera_towards_car) {
        CarChase();
    } else {
        HandleRotationMovement();
    }
}

void FreeLookCam::HandleRotationMovement() {
    // Mouse input is not scaled by frame time, so without this check the look angles would go on
    // changing while time stands still.
    if (time().time_scale() < 1.0e-6f) return;
    const float x = input().axis("Mouse X");
    const float y = input().axis("Mouse Y");
    if (x != 0.0f) ui::Tutorial_ingame::guided_action_next_panel(rotate_cam_guide.get(), 4.0f);
    m_LookAngle += x * m_TurnSpeed;
    m_TransformTargetRot = vc::euler_degrees(0.0f, m_LookAngle, 0.0f);
    if (m_VerticalAutoReturn) {
        // The tilt follows the mouse directly and returns to level without input: with limits 45
        // and 75, y = 0.5 gives -22.5 and y = -0.5 gives 37.5.
        m_TiltAngle = y > 0.0f ? -m_TiltMin * y : m_TiltMax * -y;
    } else {
        // `m_TiltMin` is a positive size that is negated here, so the default range is -45 to 75
        // degrees.
        m_TiltAngle = std::clamp(m_TiltAngle - y * m_TurnSpeed, -m_TiltMin, m_TiltMax);
    }
    m_PivotTargetRot = vc::euler_degrees(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z);

    vc::Transform* pivot = m_Pivot ? &m_Pivot->transform() : nullptr;
    if (m_TurnSmoothing > 0.0f) {
        // At the default smoothing of 12, a frame of 1/60 second turns 0.2 of the remaining way.
        const float t = m_TurnSmoothing * time().delta_time();
        if (pivot) pivot->set_local_rotation(vc::slerp(pivot->local_rotation(), m_PivotTargetRot, t));
        transform().set_local_rotation(vc::slerp(transform().local_rotation(), m_TransformTargetRot, t));
    } else {
        if (pivot) pivot->set_local_rotation(m_PivotTargetRot);
        transform().set_local_rotation(m_TransformTargetRot);
    }
}

// Eases pitch and yaw towards the car's, with `Angle` added to the pitch, and places the rig
// `distance` behind a point `height` above the car. The two velocity fields carry the damping from
// frame to frame and must not be shared with other smoothing.
void FreeLookCam::CarChase() {
    if (!m_Target) return;
    const vc::Transform& target = m_Target->transform();
    const float dt = time().delta_time();
    const vc::Vec3 now = transform().euler_angles();
    const vc::Vec3 goal = target.euler_angles();
    const float pitch = smooth_damp_angle(now.x, goal.x + Angle, xVelocity, smooth, dt);
    const float yaw = smooth_damp_angle(now.y, goal.y, yVelocity, smooth, dt);
    const vc::Quat rotation = vc::euler_degrees(pitch, yaw, 0.0f);
    const vc::Vec3 direction = rotation * -vc::kForward;
    const vc::Vec3 pivot = target.position() + vc::Vec3{0.0f, height, 0.0f};
    float d = distance;
    // A zero mask turns the sight check off; otherwise a hit brings the rig in to the obstacle.
    if (lineOfSightMask != 0) {
        vc::RaycastHit hit;
        if (scene().system<vc::PhysicsWorld>().raycast(pivot, direction, hit, distance, lineOfSightMask))
            d = hit.distance;
    }
    transform().set_rotation(rotation);
    transform().set_position(pivot + direction * d);
    // The rig already holds the pitch here, so a tilt left from free look would be added to it.
    if (m_Pivot) m_Pivot->transform().set_local_rotation(vc::kIdentity);
}

}  // namespace hero
