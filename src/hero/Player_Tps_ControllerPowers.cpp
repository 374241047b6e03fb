// The hero controller's powers: flight towards the aim point (the motor does the moving while
// `isflying` is set) and the football form, in which the walking body is put away and the
// football body rolls in its place.
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

using controller_parts::show;
using controller_parts::shown;

void Player_Tps_Controller::bind_power_operations() {
    bind("fly_click", &Player_Tps_Controller::fly_click);
    bind("fly_off", &Player_Tps_Controller::fly_off);
    bind("Transform_to_football", &Player_Tps_Controller::Transform_to_football);
    bind("aftersometime_football", &Player_Tps_Controller::aftersometime_football);
    bind("Transform_back_to_player", &Player_Tps_Controller::Transform_back_to_player);
}

// The flags are class-wide and outlive a scene: a restart from the football form or in flight
// would bring a fresh hero, on foot with its "Fly" and "Football" buttons showing, that the
// characters still took for a ball (their shots aimed at a hidden ball and never hurt it) or that
// hung in the air. A new scene's hero starts on foot and grounded.
void Player_Tps_Controller::start_powers() {
    isflying = false;
    robot_ball = false;
}

// ---------------------------------------------------------------- flight

namespace {
// Parts may be asked for before start (a button pressed in the first frame): take them then.
vc::Rigidbody* body_of(Player_Tps_Controller& c) {
    if (!c.rb) c.rb.reset(c.game_object().get_component<vc::Rigidbody>());
    return c.rb.get();
}
vc::Animator* animator_of(Player_Tps_Controller& c) {
    if (!c.m_Animator) c.m_Animator.reset(c.game_object().get_component<vc::Animator>());
    return c.m_Animator.get();
}
}  // namespace

void Player_Tps_Controller::fly_click() {
    if (ui::Tutorial_ingame::tutorial_mode && shown(fly_btn_guide)) {
        show(fly_btn_guide, false);
        show(move_joystick_guide, true);
    }
    if (vc::Animator* a = animator_of(*this)) a->set_bool("Fly", true);
    if (vc::Rigidbody* body = body_of(*this)) body->set_use_gravity(false);
    isflying = true;
    show(flyon_btn, false);
    show(flyoff_btn, true);
    for (auto* t : {&fly_particle_lefthand, &fly_particle_righthand, &fly_particle_leftfoot, &fly_particle_rightfoot})
        show(*t, true);
}

void Player_Tps_Controller::fly_off() {
    if (vc::Animator* a = animator_of(*this)) a->set_bool("Fly", false);
    if (vc::Rigidbody* body = body_of(*this)) body->set_use_gravity(true);
    isflying = false;
    show(flyon_btn, true);
    show(flyoff_btn, false);
    for (auto* t : {&fly_particle_lefthand, &fly_particle_righthand, &fly_particle_leftfoot, &fly_particle_rightfoot})
        show(*t, false);
}

// ---------------------------------------------------------------- football form

void Player_Tps_Controller::Transform_to_football() {
    if (ui::Tutorial_ingame::tutorial_mode && shown(robot_transform_btn_guide)) {
        show(robot_transform_btn_guide, false);
        if (auto* tutorial = ui::Tutorial_ingame::tutorial_ingame_script.get()) tutorial->next_tutorial(2.0f);
    }
    fly_off();
    robot_ball = true;
    if (vc::Animator* a = animator_of(*this)) a->play("transform_football");
    if (robot_football && robot_player) {
        robot_football->transform().set_position(robot_player->transform().position() +
                                                 vc::Vec3{0.0f, football_lift, 0.0f});
    }
    if (free_look_cam_script && robot_football) free_look_cam_script->SetTarget(robot_football.get());
    show(transform_on_btn, false);
    invoke("aftersometime_football", 1.0f);
}

std::string Player_Tps_Controller::football_texture_for(const std::vector<std::string>& outfits,
                                                        const std::vector<std::string>& skins,
                                                        const std::string& worn) {
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        if (outfits[i] != worn) continue;
        // A skin list shorter than the outfit list has no skin for this outfit.
        return i < skins.size() ? skins[i] : std::string();
    }
    return {};
}

void Player_Tps_Controller::aftersometime_football() {
    const std::string skin = football_texture_for(clothes_texture, football_textures,
                                                  Save_Playerpref::Get_Save_string(foundation::keys::kClothesSave));
    if (!skin.empty() && Player_football_render) Player_football_render->material.main_texture = skin;
    if (robot_player) robot_player->set_active(false);
    if (robot_football) {
        robot_football->set_active(true);
        // The ball starts still: it may keep the speed it had when it was last put away.
        if (auto* ball = robot_football->get_component<vc::Rigidbody>()) {
            ball->set_velocity(vc::Vec3{0.0f});
            ball->set_angular_velocity(vc::Vec3{0.0f});
        }
        // While the ball was hidden the rig went back to the hero (a hidden target is replaced by
        // the "Player"); with the hero hidden now, it would stay where the hero was.
        if (free_look_cam_script) free_look_cam_script->SetTarget(robot_football.get());
    }
    show(transform_off_btn, true);
}

void Player_Tps_Controller::Transform_back_to_player() {
    // A revive within the second of the change: the ball must not take the hero's place after it.
    cancel_invoke("aftersometime_football");
    // The revives call this whether or not the hero is a ball: only a ball hands its place back,
    // or a hero lying on foot would jump to wherever the ball was last put away.
    const bool was_ball = robot_ball;
    robot_ball = false;
    if (was_ball && robot_player && robot_football)
        robot_player->transform().set_position(robot_football->transform().position());
    if (free_look_cam_script && robot_player) free_look_cam_script->SetTarget(robot_player.get());
    if (robot_player) robot_player->set_active(true);
    if (robot_football) robot_football->set_active(false);
    show(transform_off_btn, false);
    show(transform_on_btn, true);
}

// ---------------------------------------------------------------- controls

// A key does what its button on the screen would: nothing while the button is not on the screen
// (the on-foot controls are put away while driving and behind panels).
void Player_Tps_Controller::power_controls() {
    auto on_screen = [](const vc::Weak<vc::GameObject>& b) { return b && b->active_in_hierarchy(); };
    const vc::Input& in = input();
    if (in.button_pressed("Fly")) {
        if (on_screen(flyon_btn)) {
            fly_click();
        } else if (on_screen(flyoff_btn)) {
            fly_off();
        }
    }
    if (in.button_pressed("Football")) {
        if (on_screen(transform_on_btn)) {
            Transform_to_football();
        } else if (on_screen(transform_off_btn)) {
            Transform_back_to_player();
        }
    }
}

}  // namespace hero
