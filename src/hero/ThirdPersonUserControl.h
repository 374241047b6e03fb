#pragma once
// The hero's movement input: turns the sticks, "Jump", "Run" and the key "c" into one motor
// step each physics step, relative to the main camera. While the hero is limp or the game is
// paused it reads nothing at all.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace combat {
class RagdollHelper;
}

namespace hero {

class ThirdPersonCharacter;

class ThirdPersonUserControl : public vc::Component {
public:
    static vc::Weak<ThirdPersonUserControl> tp_usercontrol;

    vc::Weak<ThirdPersonCharacter> m_Character;
    vc::Weak<vc::GameObject> m_Cam;  // the main camera's object
    vc::Vec3 m_CamForward{0.0f};
    vc::Vec3 m_Move{0.0f};
    bool m_Jump = false;  // a jump is pending
    vc::Weak<combat::RagdollHelper> ragdoll;

    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;

private:
    bool ignoring_input() const;
    void note_jump();
};

}  // namespace hero
