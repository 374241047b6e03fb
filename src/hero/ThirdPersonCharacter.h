#pragma once
// The hero's character motor: ground check, turning, jumping, airborne gravity, crouching under
// low ceilings, flight towards the aim point, the animation parameters, and root motion turned
// into body velocity. Its movement input calls Move once a physics step; the hero controller
// sets m_MoveSpeedMultiplier through the class-wide `tp_character`.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class CapsuleCollider;
class GameObject;
class Rigidbody;
}  // namespace vc

namespace hero {

class ThirdPersonCharacter : public vc::Component {
public:
    ThirdPersonCharacter();

    static vc::Weak<ThirdPersonCharacter> tp_character;

    // Designer values.
    float m_MovingTurnSpeed = 360.0f;
    float m_StationaryTurnSpeed = 180.0f;
    float m_JumpPower = 12.0f;
    float m_GravityMultiplier = 2.0f;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 0.8f;
    float m_AnimSpeedMultiplier = 1.0f;
    float m_GroundCheckDistance = 0.3f;
    std::uint32_t ground_layer = 0xFFFFFFFFu;  // layers tested for head room
    vc::Weak<vc::GameObject> jump_joystick_guide;
    static constexpr float k_Half = 0.5f;

    // Taken at start.
    vc::Weak<vc::Rigidbody> m_Rigidbody;
    vc::Weak<vc::Animator> m_Animator;
    vc::Weak<vc::CapsuleCollider> m_Capsule;

    // State of the current step.
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.0f;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    vc::Vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
    float m_CapsuleHeight = 0.0f;
    vc::Vec3 m_CapsuleCenter{0.0f};
    bool m_Crouching = false;

    // One motor step; called by the movement input each physics step (and by the car walk).
    void Move(vc::Vec3 move, bool crouch, bool jump);
    void default_player_rot_pos();

    void awake() override;
    void start() override;
    void on_animator_move() override;

private:
    void CheckGroundStatus();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    void UpdateAnimator(const vc::Vec3& move);
    void FlyTowardsAimPoint(const vc::Vec3& move);
    // The upward sphere cast of crouching and head room: true when something is above the hero.
    bool HeadRoomBlocked() const;
};

}  // namespace hero
