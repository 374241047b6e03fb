// The hero controller's powers: flight and the football form.
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"

namespace hero {

void Player_Tps_Controller::bind_power_operations() {
    bind("Transform_back_to_player", &Player_Tps_Controller::Transform_back_to_player);
}

void Player_Tps_Controller::Transform_back_to_player() {
    robot_ball = false;
    if (robot_player && robot_football) robot_player->transform().set_position(robot_football->transform().position());
    if (free_look_cam_script && robot_player) free_look_cam_script->SetTarget(robot_player.get());
    if (robot_player) robot_player->set_active(true);
    if (robot_football) robot_football->set_active(false);
    if (transform_off_btn) transform_off_btn->set_active(false);
    if (transform_on_btn) transform_on_btn->set_active(true);
}

}  // namespace hero
