#include "hero/ThirdPersonUserControl.h"

#include "combat/RagdollHelper.h"
#include "foundation/Pause_functionality.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace hero {

vc::Weak<ThirdPersonUserControl> ThirdPersonUserControl::tp_usercontrol;

void ThirdPersonUserControl::awake() {
    if (!tp_usercontrol) tp_usercontrol.reset(this);
}

void ThirdPersonUserControl::start() {
    if (vc::Camera* main = vc::Camera::main(scene())) {
        m_Cam.reset(&main->game_object());
    } else {
        engine().log().warn("No main camera: the hero moves along the world axes");
    }
    m_Character.reset(game_object().get_component<ThirdPersonCharacter>());
    ragdoll.reset(game_object().get_component<combat::RagdollHelper>());
}

bool ThirdPersonUserControl::ignoring_input() const {
    if (ragdoll && ragdoll->ragdolled()) return true;
    return Pause_functionality::pause;
}

void ThirdPersonUserControl::note_jump() {
    if (!m_Jump) m_Jump = input().button_pressed("Jump");
}

// A press lasts one frame, and some frames run no physics step at all (60 frames against 50
// steps a second), so the press is noted here too and waits for the next step.
void ThirdPersonUserControl::update() {
    if (!ignoring_input()) note_jump();
}

void ThirdPersonUserControl::fixed_update() {
    if (ignoring_input()) return;
    note_jump();
    const float h = input().axis("Horizontal");
    const float v = input().axis("Vertical");
    const bool crouch = input().key("c");

    if (m_Cam) {
        const vc::Transform& cam = m_Cam->transform();
        vc::Vec3 f = cam.forward();
        f.y = 0.0f;
        m_CamForward = vc::normalized(f);
        if (Player_Tps_Controller::run_player) {
            // Running always goes forward; the vertical stick is ignored.
            m_Move = (m_CamForward + h * cam.right()) * 2.0f;
        } else {
            m_Move = v * m_CamForward + h * cam.right();
        }
    } else {
        m_Move = v * vc::kForward + h * vc::kRight;
    }
    if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
    m_Jump = false;
}

}  // namespace hero
