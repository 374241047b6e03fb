#pragma once
// Movement of the capsule spider rig: walks forward only, turning about the world up towards the
// player's forward; creeps while turning by more than 10 degrees and speeds up to full speed over
// half a second when heading straight; falls under its own gravity. The capsule is moved by sweeps
// against the physics world (it stops at walls and stands on floors); the animation float "Smove"
// is its speed fraction.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class Animator;
class CapsuleCollider;
}  // namespace vc

namespace spider {

class SpMovment : public vc::Component {
public:
    float rotationSpeed = 1.0f;
    float movementSpeed = 1.0f;
    float gravity = 20.0f;
    vc::Vec3 movementVector{0.0f};
    float desiredRotationAngle = 0.0f;
    vc::LayerMask ground_mask = vc::kDefaultRaycastLayers;

    void HandleMovement(const vc::Vec2& input);
    void HandleMovementDirection(const vc::Vec3& direction);
    float SetCorrectAnimation();
    void RotateAgent();

    // Whether the capsule stood on ground after its last move.
    bool is_grounded() const { return grounded_; }
    float smove() const;

    void awake() override;
    void update() override;

private:
    void move_capsule(const vc::Vec3& delta);
    void set_smove(float v);

    vc::Weak<vc::CapsuleCollider> capsule_;
    vc::Weak<vc::Animator> animator_;
    float smove_ = 0.0f;  // kept here too when there is no animator
    bool grounded_ = false;
};

}  // namespace spider
