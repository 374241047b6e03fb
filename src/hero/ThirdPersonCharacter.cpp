/*
 * Adds the hero's flight to the shared ground motor. While the controller's flying flag is set,
 * motor_flying reports it and motor_fly moves the hero towards the crosshair object, with one pace
 * for normal flight and a faster one while "Run" is held. Both paces write the transform first and
 * then pass the result to the physics body.
 */
#include "hero/ThirdPersonCharacter.h"

#include <cmath>

#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

namespace {
constexpr std::string_view kJumpStates[] = {"Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns"};
constexpr foundation::MotorTraits kHeroTraits{
    .ground_ray_lift = 0.3f,
    .min_ground_check = 0.0f,
    .jump_ground_check = 0.3f,
    .rising_ground_check = 0.3f,
    .turn_damping = 0.2f,
    .animate_crouch = true,
    .jump_states = kJumpStates,
};
}  // namespace

vc::Weak<ThirdPersonCharacter> ThirdPersonCharacter::tp_character;

ThirdPersonCharacter::ThirdPersonCharacter() : CharacterMotor(m_Tuning, kHeroTraits) {
    bind("default_player_rot_pos", &ThirdPersonCharacter::default_player_rot_pos);
}

// The first living instance keeps the class-wide reference; a later one takes it only when it is
// empty.
void ThirdPersonCharacter::awake() {
    if (!tp_character) tp_character.reset(this);
}

void ThirdPersonCharacter::start() {
    motor_start();
}

bool ThirdPersonCharacter::motor_flying() const {
    return Player_Tps_Controller::isflying;
}

void ThirdPersonCharacter::motor_airborne() {
    ui::Tutorial_ingame::guided_action_next_panel(jump_joystick_guide.get(), 2.0f);
}

void ThirdPersonCharacter::motor_fly(const vc::Vec3& move) {
    vc::Rigidbody* body = motor_body();
    vc::Animator* animator = motor_animator();
    m_IsGrounded = true;
    // Clears the speed left from falling or jumping, so the steps below alone decide the motion.
    if (body) body->set_velocity(vc::Vec3{0.0f});
    Player_Tps_Controller* hero = Player_Tps_Controller::tps_controller.get();
    CrossHair* aim = hero ? hero->crosshair.get() : nullptr;
    const float dt = time().delta_time();
    if (!input().button("Run")) {
        if (m_ForwardAmount != 0.0f && aim) {
            vc::Vec3 to = aim->transform().position() - transform().position();
            to.y = 0.0f;
            // Turns only while moving, and on the level. The length test avoids normalizing a zero
            // vector when the aim is straight above or below.
            if (vc::length(to) > 0.0f) transform().set_rotation(vc::look_rotation(vc::normalized(to)));
        }
        default_player_rot_pos();
        m_TurnAmount = std::atan2(move.x, move.z);
        if (animator) animator->set_float("Forward", m_ForwardAmount, 0.1f, dt);
        if (aim) {
            // The step scales with the forward amount: 0.5 gives 4 units a second, or 0.08 in a
            // 0.02 second step. move_towards stops at the aim point instead of passing it.
            transform().set_position(
                vc::move_towards(transform().position(), aim->transform().position(), m_ForwardAmount * 8.0f * dt));
        }
    } else {
        // Unlike the slower pace, this tilts the whole body towards the aim.
        if (aim) transform().look_at(aim->transform().position());
        m_ForwardAmount = 2.0f;
        m_TurnAmount = std::atan2(move.x, move.z);
        if (animator) animator->set_float("Forward", 2.0f, 0.1f, dt);
        if (aim) {
            transform().set_position(
                vc::move_towards(transform().position(), aim->transform().position(), 2.0f * 12.0f * dt));
        }
    }
    if (body) body->move_position(transform().position());
    if (animator) animator->set_float("Turn", m_TurnAmount, 0.2f, dt);
}

// Keeps the yaw and clears pitch and roll, which brings the hero upright again after fast flight.
void ThirdPersonCharacter::default_player_rot_pos() {
    const float yaw = transform().local_euler_angles().y;
    transform().set_local_euler_angles(vc::Vec3{0.0f, yaw, 0.0f});
}

}  // namespace hero
