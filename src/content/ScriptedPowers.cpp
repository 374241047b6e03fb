#include "content/ScriptedPowers.h"

#include <algorithm>
#include <cstdio>

#include "foundation/GameTags.h"
#include "hero/FootballRoll.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/WallRunning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace content {

namespace {

// The script's moments, seconds of game time since it began.
constexpr float kBall = 1.0f;        // "Football"
constexpr float kRollFrom = 2.2f;    // the ball is out: stick forward and right
constexpr float kRollTo = 5.2f;      // stick released
constexpr float kBack = 5.8f;        // "Football" again: on foot
constexpr float kFly = 6.8f;         // "Fly"
constexpr float kLookUpTo = 7.2f;    // looking up meanwhile, so the aim point is up in the air
constexpr float kFlyTo = 10.2f;      // stick forward until then, flying at the aim point
constexpr float kLand = 10.4f;       // "Fly" again: the flight ends and the hero falls
constexpr float kToWall = 13.5f;     // put beside the west building's climbable wall, its right side to it
constexpr float kSpaceFrom = 14.2f;  // "Space" held: the wall run lifts the hero and pushes it off
constexpr float kSpaceTo = 15.0f;
constexpr float kDone = 16.5f;
// Beside the west building's wall (its face at z 8.8, from x -20 to -12), facing -X: the wall is
// on the hero's right, just touched.
constexpr float kWallSpot[3] = {-15.0f, 0.0f, 8.51f};

}  // namespace

void ScriptedPowers::release() {
    vc::Input& in = input();
    for (const char* b : {"Fly", "Football"}) in.set_button(b, false);
    for (const char* a : {"Vertical", "Horizontal", "Mouse Y"}) in.set_axis(a, 0.0f);
    in.set_key("Space", false);
}

void ScriptedPowers::on_disable() {
    release();
}

void ScriptedPowers::update() {
    hero::Player_Tps_Controller* hero = hero::Player_Tps_Controller::tps_controller.get();
    if (!hero || done) return;
    vc::Input& in = input();
    const float t = elapsed_;
    elapsed_ += time().delta_time();
    // A press lasts a frame: the buttons pressed last frame are let go first.
    in.set_button("Fly", false);
    in.set_button("Football", false);
    const bool in_roll = t >= kRollFrom && t < kRollTo;
    in.set_axis("Vertical", in_roll || (t >= kLookUpTo && t < kFlyTo) ? 1.0f : 0.0f);
    in.set_axis("Horizontal", in_roll ? 1.0f : 0.0f);
    in.set_axis("Mouse Y", t >= kFly && t < kLookUpTo ? 1.0f : 0.0f);

    vc::GameObject* ball = hero->robot_football.get();
    if (ball && ball->active_self()) ball_seconds += time().delta_time();
    const float y = hero->transform().position().y;
    switch (step_) {
        case 0:
            if (t >= kBall) {
                in.set_button("Football", true);
                ++step_;
            }
            break;
        case 1:
            if (t >= kBack) {
                in.set_button("Football", true);
                ++step_;
            }
            break;
        case 2:
            back_on_foot = hero->game_object().active_self() && !hero::Player_Tps_Controller::robot_ball;
            if (t >= kFly) {
                take_off_y_ = y;
                in.set_button("Fly", true);
                ++step_;
            }
            break;
        case 3:
            flight_peak = std::max(flight_peak, y - take_off_y_);
            if (t >= kLand) {
                in.set_button("Fly", true);
                ++step_;
            }
            break;
        case 4:
            if (t >= kToWall) {
                landed_height = y - take_off_y_;
                const auto* motor = hero::ThirdPersonCharacter::tp_character.get();
                landed = motor && motor->m_IsGrounded && !hero::Player_Tps_Controller::isflying;
                // A shortcut, as the car thief takes: the hero is put at the wall rather than walked there.
                hero->transform().set_position(vc::Vec3{kWallSpot[0], kWallSpot[1], kWallSpot[2]});
                hero->transform().set_rotation(vc::euler_degrees(0.0f, -90.0f, 0.0f));
                wall_y_ = kWallSpot[1];
                ++step_;
            }
            break;
        case 5:
            in.set_key("Space", t >= kSpaceFrom && t < kSpaceTo);
            if (t >= kSpaceFrom) wall_run_rise = std::max(wall_run_rise, y - wall_y_);
            if (auto* run = hero->game_object().get_component<hero::WallRunning>(); run && t < kSpaceFrom) {
                wall_touched = wall_touched || run->walls_touched() > 0;
                wall_on_right = run->isRightWall && !run->isLeftWall;
            }
            if (t >= kSpaceTo) ++step_;
            break;
        default:
            if (t >= kDone) {
                if (ball) {
                    if (auto* roll = ball->get_component<hero::FootballRoll>()) ball_rolled = roll->distance_rolled;
                }
                done = true;
                release();
            }
            break;
    }
    props_loose = 0;
    for (vc::GameObject* p : scene().find_all_with_tag(foundation::tags::kProps)) {
        auto* body = p->get_component<vc::Rigidbody>();
        if (body && !body->is_kinematic()) ++props_loose;
    }
}

std::string ScriptedPowers::summary(vc::Engine& engine) {
    if (!engine.scene()) return {};
    const auto* s = engine.scene()->find_component<ScriptedPowers>(true);
    if (!s) return {};
    const int props = static_cast<int>(engine.scene()->find_all_with_tag(foundation::tags::kProps).size());
    char text[240];
    std::snprintf(text, sizeof text,
                  "powers=%s flight_peak=%.1f landed=%s football_s=%.1f ball_rolled=%.1f props_loose=%d/%d "
                  "back_on_foot=%s wall_run=%s wall_run_rise=%.1f",
                  s->done ? "done" : "running", s->flight_peak, s->landed ? "yes" : "no", s->ball_seconds,
                  s->ball_rolled, s->props_loose, props, s->back_on_foot ? "yes" : "no",
                  !s->wall_touched ? "no_wall" : (s->wall_on_right ? "right" : "left"), s->wall_run_rise);
    return text;
}

}  // namespace content
