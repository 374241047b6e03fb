#include "foundation/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace foundation {

void CharacterMotor::motor_start() {
    vc::GameObject& self = game_object();
    animator_ = self.get_component<vc::Animator>();
    body_ = self.get_component<vc::Rigidbody>();
    m_Capsule = self.get_component<vc::CapsuleCollider>();
    if (m_Capsule) {
        m_CapsuleHeight = m_Capsule->height();
        m_CapsuleCenter = m_Capsule->center();
    }
    agent_ = self.get_component<vc::NavMeshAgent>();
    if (body_) body_->set_freeze_rotation(true);
    m_OrigGroundCheckDistance = tuning_.m_GroundCheckDistance;
}

void CharacterMotor::Move(vc::Vec3 move, bool crouch, bool jump) {
    head_room_ = -1;
    // Running straight ahead keeps its length of 2; anything longer (running while steering) is cut to 1.
    if (vc::length(move) > 2.0f) move = vc::normalized(move);
    const vc::Vec3 world_move = move;
    move = transform().inverse_transform_direction(move);
    if (!motor_flying()) {
        CheckGroundStatus();
        move = vc::project_on_plane(move, m_GroundNormal);
        m_TurnAmount = std::atan2(move.x, move.z);
    }
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();
    if (m_IsGrounded) {
        HandleGroundedMovement(crouch, jump);
        if (m_IsGrounded && !motor_flying()) StepUpLedge(world_move);
    } else {
        HandleAirborneMovement();
    }
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void CharacterMotor::set_root_motion(bool on) {
    apply_root_motion = on;
    if (animator_) animator_->apply_root_motion = on;
}

void CharacterMotor::CheckGroundStatus() {
    float& reach = tuning_.m_GroundCheckDistance;
    if (reach < traits_.min_ground_check) reach = traits_.min_ground_check;
    const vc::Vec3 origin = transform().position() + vc::kUp * traits_.ground_ray_lift;
    vc::RaycastHit hit;
    // The ray starts inside the character's own volumes; those are not ground.
    if (scene().system<vc::PhysicsWorld>().raycast(origin, -vc::kUp, hit, reach, vc::kDefaultRaycastLayers,
                                                   vc::QueryTriggers::Ignore, body_)) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        set_root_motion(true);
    } else {
        m_IsGrounded = false;
        m_GroundNormal = vc::kUp;
        set_root_motion(false);
    }
}

void CharacterMotor::ApplyExtraTurnRotation() {
    const float turn_speed =
        vc::lerp(tuning_.m_StationaryTurnSpeed, tuning_.m_MovingTurnSpeed, vc::clamp01(m_ForwardAmount));
    transform().rotate(vc::Vec3{0.0f, m_TurnAmount * turn_speed * time().delta_time(), 0.0f}, vc::Space::Self);
}

void CharacterMotor::HandleGroundedMovement(bool crouch, bool jump) {
    if (!jump || crouch || !animator_) return;
    bool from_jump_state = false;
    for (std::string_view state : traits_.jump_states) from_jump_state = from_jump_state || animator_->is_name(state);
    if (!from_jump_state) return;
    if (body_) {
        const vc::Vec3 v = body_->velocity();
        body_->set_velocity(vc::Vec3{v.x, tuning_.m_JumpPower, v.z});
    }
    m_IsGrounded = false;
    set_root_motion(false);
    tuning_.m_GroundCheckDistance = traits_.jump_ground_check;
}

void CharacterMotor::HandleAirborneMovement() {
    if (!body_) return;
    // The extra pull is a gravity factor, so it is an acceleration whatever the character weighs,
    // and it multiplies nothing while gravity is off (climbing a wall, flying). It is given as the
    // speed it adds over the caller's time, so the pull is the same whether Move runs each physics
    // step (the hero) or each frame (the characters), at any frame rate.
    if (body_->use_gravity()) {
        const vc::Vec3 gravity = scene().system<vc::PhysicsWorld>().gravity();
        body_->add_force((gravity * tuning_.m_GravityMultiplier - gravity) * time().delta_time(),
                         vc::ForceMode::VelocityChange);
    }
    tuning_.m_GroundCheckDistance =
        body_->velocity().y < 0.0f ? m_OrigGroundCheckDistance : traits_.rising_ground_check;
}

namespace {
constexpr float kTouching = 0.02f;     // contact points this far apart still touch
constexpr float kLowestLedge = 0.02f;  // lower than this is the floor under the feet
constexpr float kFloorNormalY = 0.9f;  // a contact this flat holds the character up, it does not stop it
constexpr float kWalkableY = 0.7f;     // the top of a ledge is at most 45 degrees steep
constexpr float kTread = 0.1f;         // the top is looked for this far past the edge
constexpr float kSkin = 0.02f;         // the feet land this far past the edge
}  // namespace

bool CharacterMotor::agent_moves_object() const {
    return agent_ && agent_->is_active_and_enabled() && agent_->update_position;
}

// A rigid capsule pushed against a low edge meets it with its rounded bottom, and the contact's
// friction holds it there while root motion keeps pushing: the character stands still at a kerb.
// So a ledge the body touches low down, across its way, is stepped onto: the body is lifted onto
// its top and put just past its edge, where the ground ray finds the top. It is a ledge only with
// nothing in the way above the step height and a walkable top at most the step height up;
// otherwise it is a wall and keeps stopping the character. A slope touched along its own surface
// is walked up as it is.
void CharacterMotor::StepUpLedge(const vc::Vec3& world_move) {
    const float limit = tuning_.m_StepHeight;
    if (limit <= 0.0f || !body_ || body_->is_kinematic()) return;
    // A navigation agent that moves the object itself takes it over kerbs along its surface.
    if (agent_moves_object()) return;
    vc::Vec3 heading{world_move.x, 0.0f, world_move.z};
    if (vc::length(heading) < 1e-3f) return;
    heading = vc::normalized(heading);
    // The contacts are where the last physics step left the body: until the next step has taken
    // the body to where it was put (a step up, a frame without a physics step), they are stale.
    const vc::Vec3 feet = body_->position();
    if (vc::distance(feet, transform().position()) > 1e-4f) return;
    auto& physics = scene().system<vc::PhysicsWorld>();
    physics.contacts(*body_, contacts_);
    const vc::ContactPoint* ledge = nullptr;
    vc::Vec3 into{0.0f};
    float best = 0.5f;  // the face stands across the move: within 60 degrees of head-on
    for (const vc::ContactPoint& c : contacts_) {
        if (c.separation > kTouching || c.normal.y >= kFloorNormalY) continue;
        if (c.rigidbody && !c.rigidbody->is_kinematic()) continue;  // a loose thing is pushed, not climbed
        const float rise = c.point.y - feet.y;
        if (rise <= kLowestLedge || rise > limit) continue;
        const vc::Vec3 across = vc::normalized(vc::Vec3{-c.normal.x, 0.0f, -c.normal.z});
        const float facing = vc::dot(across, heading);
        if (facing <= best) continue;
        best = facing;
        ledge = &c;
        into = across;
    }
    if (!ledge) return;
    const float edge = std::max(vc::dot(vc::Vec3{ledge->point.x - feet.x, 0.0f, ledge->point.z - feet.z}, into), 0.0f);
    const float radius = m_Capsule ? m_Capsule->radius() : 0.0f;
    const vc::Vec3 above = feet + vc::kUp * (limit + kSkin);
    // Room over the edge for the body where it will stand, or it is a wall.
    if (physics.raycast(above, into, edge + kSkin + radius, vc::kDefaultRaycastLayers, vc::QueryTriggers::Ignore,
                        body_)) {
        return;
    }
    vc::RaycastHit top;
    if (!physics.raycast(above + into * (edge + kTread), -vc::kUp, top, limit + kSkin, vc::kDefaultRaycastLayers,
                         vc::QueryTriggers::Ignore, body_)) {
        return;
    }
    const float rise = top.point.y - feet.y;
    if (rise <= kLowestLedge || rise > limit || top.normal.y < kWalkableY) return;
    if (vc::dot(top.normal, ledge->normal) > 0.98f) return;
    transform().set_position(transform().position() + vc::kUp * rise + into * (edge + kSkin));
    const vc::Vec3 v = body_->velocity();
    body_->set_velocity(vc::Vec3{v.x, 0.0f, v.z});
}

bool CharacterMotor::head_room_blocked() {
    if (head_room_ >= 0) return head_room_ == 1;
    head_room_ = 0;
    if (!m_Capsule) return false;
    const float r = m_Capsule->radius() * k_Half;
    const vc::Vec3 base = body_ ? body_->position() : transform().position();
    vc::RaycastHit hit;
    // Resizing the capsule between the two uses of the answer changes nothing: the cast passes
    // through the character's own body.
    if (scene().system<vc::PhysicsWorld>().sphere_cast(base + vc::kUp * r, r, vc::kUp, hit, m_CapsuleHeight - r,
                                                       ground_layer, vc::QueryTriggers::Ignore, body_)) {
        head_room_ = 1;
    }
    return head_room_ == 1;
}

void CharacterMotor::ScaleCapsuleForCrouching(bool crouch) {
    if (m_IsGrounded && crouch) {
        if (m_Crouching) return;
        if (m_Capsule) {
            m_Capsule->set_height(m_Capsule->height() / 2.0f);
            m_Capsule->set_center(m_Capsule->center() / 2.0f);
        }
        m_Crouching = true;
        return;
    }
    if (head_room_blocked()) {
        m_Crouching = true;
        return;
    }
    if (m_Capsule) {
        m_Capsule->set_height(m_CapsuleHeight);
        m_Capsule->set_center(m_CapsuleCenter);
    }
    m_Crouching = false;
}

void CharacterMotor::PreventStandingInLowHeadroom() {
    if (!m_Crouching && head_room_blocked()) m_Crouching = true;
}

void CharacterMotor::UpdateAnimator(const vc::Vec3& move) {
    const float dt = time().delta_time();
    if (motor_flying()) {
        motor_fly(move);
    } else if (animator_) {
        animator_->set_float("Forward", m_ForwardAmount, 0.1f, dt);
        animator_->set_float("Turn", m_TurnAmount, traits_.turn_damping, dt);
    }
    if (!m_IsGrounded) motor_airborne();
    if (!animator_) return;
    if (traits_.animate_crouch) animator_->set_bool("Crouch", m_Crouching);
    animator_->set_bool("OnGround", m_IsGrounded);
    if (!m_IsGrounded && body_) animator_->set_float("Jump", body_->velocity().y);
    const float t = animator_->normalized_time(0) + tuning_.m_RunCycleLegOffset;
    const float run_cycle = t - std::floor(t);
    const float jump_leg = (run_cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) animator_->set_float("JumpLeg", jump_leg);
    animator_->speed = (m_IsGrounded && vc::length(move) > 0.0f) ? tuning_.m_AnimSpeedMultiplier : 1.0f;
}

void CharacterMotor::on_animator_move() {
    const float dt = time().delta_time();
    if (!m_IsGrounded || dt <= 0.0f || !animator_ || !body_) return;
    vc::Vec3 v = animator_->delta_position() * tuning_.m_MoveSpeedMultiplier / dt;
    v.y = body_->velocity().y;
    body_->set_velocity(v);
}

}  // namespace foundation
