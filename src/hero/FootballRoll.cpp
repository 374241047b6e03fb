/*
 * Rolls a ball body from the stick, in camera terms. The frame update passes control checks to the
 * hidden hero, while the physics step handles the pause, measures the distance and then applies
 * torque and push.
 */
#include "hero/FootballRoll.h"

#include <algorithm>

#include "foundation/Pause_functionality.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace hero {

void FootballRoll::awake() {
    rb.reset(game_object().get_component<vc::Rigidbody>());
}

void FootballRoll::update() {
    if (Player_Tps_Controller* hero = Player_Tps_Controller::tps_controller.get()) {
        // The hero's own controls run while its body is out.
        if (!hero->game_object().active_in_hierarchy()) hero->power_controls();
    }
}

// Flattening the camera's forward keeps its pitch from weakening the stick; a camera looking
// straight down falls back to the world's forward. A forward of (0,0,1) gives a right of (1,0,0).
// A full diagonal (1,1) has length 1.41 and is cut to 1, while a half stick stays 0.5.
vc::Vec3 FootballRoll::stick_direction(float h, float v, const vc::Vec3& camera_forward) {
    vc::Vec3 forward{camera_forward.x, 0.0f, camera_forward.z};
    if (vc::length(forward) < 1e-4f) forward = vc::kForward;
    forward = vc::normalized(forward);
    const vc::Vec3 right{forward.z, 0.0f, -forward.x};
    vc::Vec3 move = forward * v + right * h;
    if (vc::length(move) > 1.0f) move = vc::normalized(move);
    return move;
}

void FootballRoll::fixed_update() {
    vc::Rigidbody* body = rb.get();
    if (Pause_functionality::freeze_while_paused(pause_once_, nullptr, body)) return;
    if (!body) return;
    vc::Vec3 ground = body->velocity();
    ground.y = 0.0f;
    // Summed before the stick is read, so coasting without input counts too.
    distance_rolled += vc::length(ground) * time().delta_time();

    const vc::Camera* cam = vc::Camera::main(scene());
    const vc::Vec3 forward = cam ? cam->transform().forward() : vc::kForward;
    const vc::Vec3 move = stick_direction(input().axis("Horizontal"), input().axis("Vertical"), forward);
    if (vc::length(move) < 1e-4f) return;
    const bool run = input().button("Run");
    const float factor = run ? run_factor : 1.0f;
    // Rolling towards `move` turns the ball about the axis up × move.
    body->add_torque(vc::cross(vc::kUp, move) * roll_torque * factor);
    // Only the push stops at top speed; the torque above is still applied, and the speed is
    // compared whatever its direction.
    if (vc::length(ground) < (run ? run_top_speed : top_speed)) body->add_force(move * push_force * factor);
}

}  // namespace hero
