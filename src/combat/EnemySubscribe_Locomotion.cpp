// EnemySubscribe's locomotion: the agent's velocity becomes animation parameters, and the
// animation's root motion becomes the body's velocity.
#include <cmath>

#include "combat/EnemySubscribe.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace combat {

// The order matters: the ground check supplies the normal for the projection, the turn and forward
// amounts feed the rotation, and the animator comes last so that it sees a jump made in this same
// call.
void EnemySubscribe::Move(vc::Vec3 move, bool crouch, bool jump) {
    // Only vectors longer than 2 are cut to length 1: 1.5 stays 1.5, while 3 becomes 1.
    if (vc::length(move) > 2.0f) move = vc::normalized(move);
    move = transform().inverse_transform_direction(move);
    CheckGroundStatus();
    move = vc::project_on_plane(move, m_GroundNormal);
    // In local space z is forward and x is sideways, so the result is the angle to the wanted
    // direction in radians: (1, 0, 1) gives about 0.785, straight ahead gives 0.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();
    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void EnemySubscribe::CheckGroundStatus() {
    if (TP_character_ai.m_GroundCheckDistance < 0.1f) TP_character_ai.m_GroundCheckDistance = 0.1f;
    // Starting 0.1 above the position, a probe of the minimum length 0.1 ends exactly at the
    // position.
    const vc::Vec3 origin = transform().position() + vc::kUp * 0.1f;
    // The probe starts inside the character's own volumes; those are not ground.
    const vc::RaycastHit* ground = nullptr;
    const auto hits = scene().system<vc::PhysicsWorld>().raycast_all(
        origin, -vc::kUp, TP_character_ai.m_GroundCheckDistance, vc::kDefaultRaycastLayers, vc::QueryTriggers::Ignore);
    for (const vc::RaycastHit& hit : hits) {
        if (hit.collider && hit.collider->transform().is_child_of(transform())) continue;
        // Points into `hits`, which therefore has to live until the normal has been copied.
        ground = &hit;
        break;
    }
    if (ground) {
        m_GroundNormal = ground->normal;
        m_IsGrounded = true;
        apply_root_motion = true;
    } else {
        m_IsGrounded = false;
        m_GroundNormal = vc::kUp;
        apply_root_motion = false;
    }
    if (anim) anim->apply_root_motion = apply_root_motion;
}

void EnemySubscribe::ApplyExtraTurnRotation() {
    // A forward amount of 0 gives the stationary turn speed, 1 the moving one and 0.5 their
    // midpoint.
    const float turn_speed =
        vc::lerp(TP_character_ai.m_StationaryTurnSpeed, TP_character_ai.m_MovingTurnSpeed, m_ForwardAmount);
    transform().rotate(vc::Vec3{0.0f, m_TurnAmount * turn_speed * time().delta_time(), 0.0f});
}

void EnemySubscribe::HandleGroundedMovement(bool crouch, bool jump) {
    if (!(jump && !crouch && current_state_is_grounded())) return;
    if (rb) {
        const vc::Vec3 v = rb->velocity();
        // Only the vertical part is replaced, so the run's speed carries into the jump.
        rb->set_velocity(vc::Vec3{v.x, TP_character_ai.m_JumpPower, v.z});
    }
    // Clearing the flag at once stops on_animator_move from overwriting the body's velocity and
    // makes UpdateAnimator report the jump in this call.
    m_IsGrounded = false;
    apply_root_motion = false;
    if (anim) anim->apply_root_motion = false;
    TP_character_ai.m_GroundCheckDistance = 0.1f;
}

void EnemySubscribe::HandleAirborneMovement() {
    if (!rb) return;
    const vc::Vec3 gravity = scene().system<vc::PhysicsWorld>().gravity();
    // The engine already applies gravity once, so only the difference is added: a multiplier of 2
    // adds one more gravity, 1 adds nothing.
    rb->add_force(gravity * TP_character_ai.m_GravityMultiplier - gravity);
    // The full probe length returns only while falling. While rising it stays short;
    // CheckGroundStatus lifts 0.01 to 0.1 before probing.
    TP_character_ai.m_GroundCheckDistance = rb->velocity().y < 0.0f ? m_OrigGroundCheckDistance : 0.01f;
}

bool EnemySubscribe::head_room_blocked() const {
    if (!m_Capsule) return false;
    const float r = m_Capsule->radius() * k_Half;
    const vc::Vec3 base = rb ? rb->position() : transform().position();
    // Volumes the sphere starts in (the character's own) are not hit by the cast.
    vc::RaycastHit hit;
    // Uses the saved standing height, not the halved one. With r 0.2 and height 1.8 the sphere's
    // centre travels from 0.2 to 1.8 above the base.
    return scene().system<vc::PhysicsWorld>().sphere_cast(base + vc::kUp * r, r, vc::kUp, hit, m_CapsuleHeight - r,
                                                          vc::kAllLayers, vc::QueryTriggers::Ignore);
}

void EnemySubscribe::ScaleCapsuleForCrouching(bool crouch) {
    if (m_IsGrounded && crouch) {
        // Without this return the capsule would be halved again on every call: 1.8, 0.9, 0.45.
        if (m_Crouching) return;
        if (m_Capsule) {
            m_Capsule->set_height(m_Capsule->height() / 2.0f);
            m_Capsule->set_center(m_Capsule->center() / 2.0f);
        }
        m_Crouching = true;
        return;
    }
    // Under a low ceiling the capsule keeps its present size until a later call finds room.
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

void EnemySubscribe::PreventStandingInLowHeadroom() {
    if (!m_Crouching && head_room_blocked()) m_Crouching = true;
}

void EnemySubscribe::UpdateAnimator(const vc::Vec3& move) {
    if (!anim) return;
    const float dt = time().delta_time();
    anim->set_float("Forward", m_ForwardAmount, 0.1f, dt);
    anim->set_float("Turn", m_TurnAmount, 0.1f, dt);
    anim->set_bool("OnGround", m_IsGrounded);
    if (!m_IsGrounded && rb) anim->set_float("Jump", rb->velocity().y);
    const float t = anim->normalized_time(0) + TP_character_ai.m_RunCycleLegOffset;
    // Keeps the fraction of the current loop: 2.7 plus an offset of 0.2 is 2.9, which gives 0.9.
    // Its side of k_Half decides the sign of JumpLeg.
    const float run_cycle = t - std::floor(t);
    const float jump_leg = (run_cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) anim->set_float("JumpLeg", jump_leg);
    anim->speed = (m_IsGrounded && vc::length(move) > 0.0f) ? TP_character_ai.m_AnimSpeedMultiplier : 1.0f;
}

void EnemySubscribe::on_animator_move() {
    const float dt = time().delta_time();
    if (!m_IsGrounded || dt <= 0.0f || !anim || !rb) return;
    // Distance per frame becomes speed: 0.05 units in 0.02 seconds is 2.5, with a multiplier of 1.
    // The guard above keeps dt from being zero here.
    vc::Vec3 v = anim->delta_position() * TP_character_ai.m_MoveSpeedMultiplier / dt;
    // Height stays with the physics, so the animation cannot cancel gravity.
    v.y = rb->velocity().y;
    rb->set_velocity(v);
}

}  // namespace combat
