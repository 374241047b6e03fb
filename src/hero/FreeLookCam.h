#pragma once
// The camera rig: the rig object follows its target and turns in yaw, its child pivot turns in
// pitch, and the camera is the pivot's child. Free look reads "Mouse X" and "Mouse Y"; while the
// hero drives, the rig chases the car instead. With auto-target on, a missing or inactive target
// is replaced by the object tagged "Player" at the next follow.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace hero {

class FreeLookCam : public vc::Component {
public:
    enum class UpdateType { FixedUpdate, LateUpdate };

    FreeLookCam();

    static vc::Weak<FreeLookCam> cam_script;

    // Target and follow.
    vc::Weak<vc::GameObject> m_Target;
    bool m_AutoTargetPlayer = true;
    UpdateType m_UpdateType = UpdateType::FixedUpdate;  // designer
    float m_MoveSpeed = 1.0f;

    // Free look.
    float m_TurnSpeed = 1.5f;
    float m_TurnSmoothing = 12.0f;
    float m_TiltMax = 75.0f;
    float m_TiltMin = 45.0f;
    bool m_VerticalAutoReturn = false;
    float m_LookAngle = 0.0f;
    float m_TiltAngle = 0.0f;
    vc::Vec3 m_PivotEulers{0.0f};
    vc::Quat m_PivotTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    vc::Quat m_TransformTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    vc::Weak<vc::GameObject> rotate_cam_guide;

    // Car chase.
    float smooth = 0.3f;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
    std::uint32_t lineOfSightMask = 0;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;

    // Rig parts: the pivot is the rig's first child, the camera the pivot's first child.
    vc::Weak<vc::GameObject> m_Pivot;
    vc::Weak<vc::GameObject> m_Cam;

    // Null clears the target (auto-target then finds the hero).
    void SetTarget(vc::GameObject* target);
    vc::GameObject* Target() const { return m_Target.get(); }

    void awake() override;
    void update() override;
    void fixed_update() override;
    void late_update() override;

private:
    void FollowTarget(float dt);
    void FindAndTargetPlayer();
    void HandleRotationMovement();
    void CarChase();
};

}  // namespace hero
