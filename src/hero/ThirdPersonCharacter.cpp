#include "hero/ThirdPersonCharacter.h"

#include <cmath>

#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hero {

vc::Weak<ThirdPersonCharacter> ThirdPersonCharacter::tp_character;

ThirdPersonCharacter::ThirdPersonCharacter() {
    bind("default_player_rot_pos", &ThirdPersonCharacter::default_player_rot_pos);
}

void ThirdPersonCharacter::awake() {
    if (!tp_character) tp_character.reset(this);
}

void ThirdPersonCharacter::start() {
    vc::GameObject& self = game_object();
    m_Animator.reset(self.get_component<vc::Animator>());
    m_Rigidbody.reset(self.get_component<vc::Rigidbody>());
    m_Capsule.reset(self.get_component<vc::CapsuleCollider>());
    if (m_Capsule) {
        m_CapsuleHeight = m_Capsule->height();
        m_CapsuleCenter = m_Capsule->center();
    }
    if (m_Rigidbody) m_Rigidbody->set_freeze_rotation(true);
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void ThirdPersonCharacter::Move(vc::Vec3 move, bool crouch, bool jump) {
    // Running straight ahead keeps its length of 2; anything longer (running while steering) is cut to 1.
    if (vc::length(move) > 2.0f) move = vc::normalized(move);
    move = transform().inverse_transform_direction(move);
    if (!Player_Tps_Controller::isflying) {
        CheckGroundStatus();
        move = vc::project_on_plane(move, m_GroundNormal);
        m_TurnAmount = std::atan2(move.x, move.z);
    }
    m_ForwardAmount = move.z;

    const float turn_speed =
        m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * vc::clamp01(m_ForwardAmount);
    transform().rotate(vc::Vec3{0.0f, m_TurnAmount * turn_speed * time().delta_time(), 0.0f}, vc::Space::Self);

    if (m_IsGrounded) {
        HandleGroundedMovement(crouch, jump);
    } else {
        HandleAirborneMovement();
    }
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    auto& physics = scene().system<vc::PhysicsWorld>();
    const vc::Vec3 origin = transform().position() + vc::kUp * 0.3f;
    vc::RaycastHit hit;
    if (physics.raycast(origin, -vc::kUp, hit, m_GroundCheckDistance)) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        if (m_Animator) m_Animator->apply_root_motion = true;
    } else {
        m_IsGrounded = false;
        m_GroundNormal = vc::kUp;
        if (m_Animator) m_Animator->apply_root_motion = false;
    }
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    if (!jump || crouch || !m_Animator) return;
    const bool grounded_state = m_Animator->is_name("Grounded") || m_Animator->is_name("GroundedWithBigGuns") ||
                                m_Animator->is_name("GroundedWithShortGuns");
    if (!grounded_state) return;
    if (m_Rigidbody) {
        const vc::Vec3 v = m_Rigidbody->velocity();
        m_Rigidbody->set_velocity(vc::Vec3{v.x, m_JumpPower, v.z});
    }
    m_IsGrounded = false;
    m_Animator->apply_root_motion = false;
    m_GroundCheckDistance = 0.3f;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    if (!m_Rigidbody) return;
    // The extra pull is a gravity factor, so it is an acceleration whatever the hero weighs, and
    // it multiplies nothing while gravity is off (climbing a wall, flying).
    if (m_Rigidbody->use_gravity()) {
        const vc::Vec3 gravity = scene().system<vc::PhysicsWorld>().gravity();
        m_Rigidbody->add_force(gravity * m_GravityMultiplier - gravity, vc::ForceMode::Acceleration);
    }
    m_GroundCheckDistance = m_Rigidbody->velocity().y < 0.0f ? m_OrigGroundCheckDistance : 0.3f;
}

bool ThirdPersonCharacter::HeadRoomBlocked() const {
    if (!m_Capsule || !m_Rigidbody) return false;
    const float r = m_Capsule->radius() * k_Half;
    const vc::Vec3 origin = m_Rigidbody->position() + vc::kUp * r;
    vc::RaycastHit hit;
    return scene().system<vc::PhysicsWorld>().sphere_cast(origin, r, vc::kUp, hit, m_CapsuleHeight - r, ground_layer,
                                                          vc::QueryTriggers::Ignore);
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    if (!m_Capsule) return;
    if (m_IsGrounded && crouch) {
        if (m_Crouching) return;
        m_Capsule->set_height(m_Capsule->height() / 2.0f);
        m_Capsule->set_center(m_Capsule->center() / 2.0f);
        m_Crouching = true;
        return;
    }
    if (HeadRoomBlocked()) {
        m_Crouching = true;
        return;
    }
    m_Capsule->set_height(m_CapsuleHeight);
    m_Capsule->set_center(m_CapsuleCenter);
    m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadRoomBlocked()) m_Crouching = true;
}

void ThirdPersonCharacter::FlyTowardsAimPoint(const vc::Vec3& move) {
    m_IsGrounded = true;
    if (m_Rigidbody) m_Rigidbody->set_velocity(vc::Vec3{0.0f});
    Player_Tps_Controller* hero = Player_Tps_Controller::tps_controller.get();
    CrossHair* aim = hero ? hero->crosshair.get() : nullptr;
    const float dt = time().delta_time();
    if (!input().button("Run")) {
        if (m_ForwardAmount != 0.0f && aim) {
            vc::Vec3 to = aim->transform().position() - transform().position();
            to.y = 0.0f;
            if (vc::length(to) > 0.0f) transform().set_rotation(vc::look_rotation(vc::normalized(to)));
        }
        default_player_rot_pos();
        m_TurnAmount = std::atan2(move.x, move.z);
        if (m_Animator) m_Animator->set_float("Forward", m_ForwardAmount, 0.1f, dt);
        if (aim) {
            transform().set_position(
                vc::move_towards(transform().position(), aim->transform().position(), m_ForwardAmount * 8.0f * dt));
        }
    } else {
        if (aim) transform().look_at(aim->transform().position());
        m_ForwardAmount = 2.0f;
        m_TurnAmount = std::atan2(move.x, move.z);
        if (m_Animator) m_Animator->set_float("Forward", 2.0f, 0.1f, dt);
        if (aim) {
            transform().set_position(
                vc::move_towards(transform().position(), aim->transform().position(), 2.0f * 12.0f * dt));
        }
    }
    if (m_Rigidbody) m_Rigidbody->move_position(transform().position());
    if (m_Animator) m_Animator->set_float("Turn", m_TurnAmount, 0.2f, dt);
}

void ThirdPersonCharacter::UpdateAnimator(const vc::Vec3& move) {
    const float dt = time().delta_time();
    if (Player_Tps_Controller::isflying) {
        FlyTowardsAimPoint(move);
    } else if (m_Animator) {
        m_Animator->set_float("Forward", m_ForwardAmount, 0.1f, dt);
        m_Animator->set_float("Turn", m_TurnAmount, 0.2f, dt);
    }
    if (!m_Animator) return;
    m_Animator->set_bool("Crouch", m_Crouching);
    m_Animator->set_bool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) {
        // Still to come with the in-game tutorial: hiding jump_joystick_guide and next_tutorial(2) here.
        if (m_Rigidbody) m_Animator->set_float("Jump", m_Rigidbody->velocity().y);
    }
    const float cycle = std::fmod(m_Animator->normalized_time() + m_RunCycleLegOffset, 1.0f);
    const float jump_leg = (cycle < k_Half ? 1.0f : -1.0f) * m_ForwardAmount;
    if (m_IsGrounded) m_Animator->set_float("JumpLeg", jump_leg);
    m_Animator->speed = (m_IsGrounded && vc::length(move) > 0.0f) ? m_AnimSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::on_animator_move() {
    const float dt = time().delta_time();
    if (!m_IsGrounded || dt <= 0.0f || !m_Animator || !m_Rigidbody) return;
    vc::Vec3 v = m_Animator->delta_position() * m_MoveSpeedMultiplier / dt;
    v.y = m_Rigidbody->velocity().y;
    m_Rigidbody->set_velocity(v);
}

void ThirdPersonCharacter::default_player_rot_pos() {
    const float yaw = transform().local_euler_angles().y;
    transform().set_local_euler_angles(vc::Vec3{0.0f, yaw, 0.0f});
}

}  // namespace hero
