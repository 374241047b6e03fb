#pragma once
// The ground-based character motor that the hero and the city characters both walk with: the
// move taken into the character's frame, the ground ray, the extra turn, the jump, the extra
// airborne gravity, the crouch capsule and the head room above it, the animation parameters, and
// root motion turned into body velocity. Their real differences are the few `MotorTraits` fixed
// by each user; their designer values are one `MotorTuning`, filled from the hero's values file
// and from the characters' file.
//
// A motor step asks the physics world two questions, each once: is there ground below (a ray)
// and is there room above (a sphere cast). Both pass through the character's own body. Only
// while the body touches something low across its way (read from its contacts, not asked) does
// it ask two more: is it a wall, and where is the top of the ledge to step up onto.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/MotorTuning.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class Animator;
class CapsuleCollider;
class NavMeshAgent;
class Rigidbody;
}  // namespace vc

namespace foundation {

// What differs by design between the hero's motor and a city character's.
struct MotorTraits {
    float ground_ray_lift;                          // the ground ray starts this far above the feet
    float min_ground_check;                         // a shorter ground ray is lengthened to this first
    float jump_ground_check;                        // the ground ray's length right after a jump
    float rising_ground_check;                      // its length while rising in the air
    float turn_damping;                             // damping time of the "Turn" parameter, seconds
    bool animate_crouch;                            // the "Crouch" boolean is written
    std::span<const std::string_view> jump_states;  // base-layer states a jump may start from
};

class CharacterMotor : public vc::Component {
public:
    static constexpr float k_Half = 0.5f;

    // One motor step. `move` is in world units per second; a move longer than 2 is cut to 1.
    void Move(vc::Vec3 move, bool crouch, bool jump);

    MotorTuning& tuning() { return tuning_; }
    const MotorTuning& tuning() const { return tuning_; }
    const MotorTraits& traits() const { return traits_; }

    // Layers the head-room cast looks at.
    vc::LayerMask ground_layer = vc::kAllLayers;

    // State of the current step.
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.3f;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    vc::Vec3 m_GroundNormal{0.0f, 1.0f, 0.0f};
    float m_CapsuleHeight = 1.8f;
    vc::Vec3 m_CapsuleCenter{0.0f, 0.9f, 0.0f};
    bool m_Crouching = false;
    bool apply_root_motion = true;  // as last handed to the animation controller

    // Siblings, taken by motor_start.
    vc::CapsuleCollider* m_Capsule = nullptr;

    void on_animator_move() override;

protected:
    // `tuning` is a member of the derived class (only its address is kept here).
    CharacterMotor(MotorTuning& tuning, const MotorTraits& traits) : tuning_(tuning), traits_(traits) {}

    // The motor's part of start: its siblings, the capsule's standing size, the body's rotation
    // frozen, the designer ground ray length remembered.
    void motor_start();

    // The hero's flight replaces the ground logic and moves the hero itself.
    virtual bool motor_flying() const { return false; }
    virtual void motor_fly(const vc::Vec3&) {}
    // Each step the character is off the ground, before the animator hears of it.
    virtual void motor_airborne() {}

    vc::Rigidbody* motor_body() const { return body_; }
    vc::Animator* motor_animator() const { return animator_; }

private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    // Walking into a ledge no higher than the step height lifts the body onto it.
    void StepUpLedge(const vc::Vec3& world_move);
    // A navigation agent moves the object itself.
    bool agent_moves_object() const;
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    void UpdateAnimator(const vc::Vec3& move);
    // The upward sphere cast of crouching and head room, made at most once a step.
    bool head_room_blocked();
    void set_root_motion(bool on);

    MotorTuning& tuning_;
    MotorTraits traits_;
    vc::Rigidbody* body_ = nullptr;
    vc::Animator* animator_ = nullptr;
    vc::NavMeshAgent* agent_ = nullptr;
    int head_room_ = -1;                      // this step's answer: -1 not asked yet, 0 clear, 1 blocked
    std::vector<vc::ContactPoint> contacts_;  // scratch for StepUpLedge
};

}  // namespace foundation
