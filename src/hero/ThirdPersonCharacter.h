#pragma once
// The hero's character motor: the shared ground motor with the hero's traits (the ground ray from
// 0.3 above the feet, jumps from the armed grounded states too, the "Crouch" parameter) and the
// hero's own flight towards the aim point, which replaces the ground logic while it lasts. Its
// movement input calls Move once a physics step; the hero controller sets the root-motion speed
// factor through the class-wide `tp_character`.
#include "foundation/CharacterMotor.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}  // namespace vc

namespace hero {

class ThirdPersonCharacter : public foundation::CharacterMotor {
public:
    ThirdPersonCharacter();

    static vc::Weak<ThirdPersonCharacter> tp_character;

    // Designer values (data/hero.json "motor").
    foundation::MotorTuning m_Tuning{360.0f, 180.0f, 12.0f, 2.0f, 0.2f, 0.8f, 1.0f, 0.3f};
    vc::Weak<vc::GameObject> jump_joystick_guide;

    void default_player_rot_pos();

    void awake() override;
    void start() override;

protected:
    bool motor_flying() const override;
    void motor_fly(const vc::Vec3& move) override;
    void motor_airborne() override;  // the tutorial's jump step
};

}  // namespace hero
