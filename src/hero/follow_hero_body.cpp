/*
 * Takes the football when it is set and active in the hierarchy, otherwise the hero's own object,
 * and copies its position plus `lift`; without a hero nothing moves.
 */
#include "hero/follow_hero_body.h"

#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"

namespace hero {

void follow_hero_body::place() {
    const Player_Tps_Controller* hero = Player_Tps_Controller::tps_controller.get();
    if (!hero) return;
    const vc::GameObject* ball = hero->robot_football.get();
    const vc::GameObject* body = ball && ball->active_in_hierarchy() ? ball : &hero->game_object();
    transform().set_position(body->transform().position() + vc::Vec3{0.0f, lift, 0.0f});
}

}  // namespace hero
