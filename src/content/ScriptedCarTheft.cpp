/*
 * Plays a car theft through the game's own input, as a chain of steps advanced once a frame: wait
 * for traffic, stop a car, walk to it, board, drive one round of its path, halt and get out. Each
 * step either moves on when its condition is met or fails after its own time limit. The car is
 * chosen once, while waiting, and every later step depends on it staying active. The final step
 * and counters stay on the component, where the summary reads them.
 */
#include "content/ScriptedCarTheft.h"

#include <cmath>
#include <cstdio>

#include "city/Path_maker.h"
#include "city/main_car_ai_script.h"
#include "content/HeadlessHero.h"
#include "content/StoreAutopilot.h"
#include "content/missions/StoryAutopilot.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "ui/Tutorial_ingame.h"

namespace content {

namespace {

constexpr float kWaitForTraffic = 4.0f;
constexpr float kCruise = 9.0f;  // units a second on the straights
constexpr float kCorner = 5.0f;  // ... and into a corner

// Vertical movement is left out, so a car bouncing on its springs can still count as stopped. A
// car without a body reads as 0.
float flat_speed(const city::main_car_ai_script& car) {
    vc::Vec3 v = car.car_rigidbody ? car.car_rigidbody->velocity() : vc::Vec3{0.0f};
    v.y = 0.0f;
    return vc::length(v);
}

// The car needs an active driver and must not hold the player already. Police, environment and
// mission cars are left out, and the path needs at least 4 nodes to be worth driving round.
bool takeable(const city::main_car_ai_script& car) {
    return car.game_object().active_in_hierarchy() && !car.police_car && !car.environment_car && !car.mission_car &&
           !car.check_player && car.Driver && car.Driver->active_in_hierarchy() && car.path &&
           car.path->optimized_list_of_nodes.size() >= 4;
}

}  // namespace

// Sets all four buttons on every call, so whatever is not asked for is released. Four times false
// lets go of everything.
void ScriptedCarTheft::hold(bool race, bool brake, bool left, bool right) {
    vc::Input& in = input();
    in.set_button("Race", race);
    in.set_button("Brake", brake);
    in.set_button("Left", left);
    in.set_button("Right", right);
}

// Step changes go through here because the time limits are measured from the moment a step began.
void ScriptedCarTheft::enter(Step next) {
    step = next;
    elapsed_ = 0.0f;
}

void ScriptedCarTheft::fail() {
    static const char* names[] = {"waiting", "stopping", "walking", "boarding", "driving", "halting", "leaving"};
    // Indexed by the step's value, so the order must match the enum. The step is read before it is
    // replaced by Failed, and the two end steps need no name because update returns early for
    // them.
    failed_at = names[static_cast<int>(step)];
    hold(false, false, false, false);
    input().set_axis("Horizontal", 0.0f);
    input().set_axis("Vertical", 0.0f);
    enter(Step::Failed);
}

void ScriptedCarTheft::update() {
    hero::Player_Tps_Controller* hero = hero::Player_Tps_Controller::tps_controller.get();
    if (!hero || step == Step::Done || step == Step::Failed) return;
    const float dt = time().delta_time();
    elapsed_ += dt;
    vc::Input& in = input();
    city::main_car_ai_script* car = car_.get();
    // Ends the run if the chosen car is gone or switched off. The later cases use the car without
    // checking it again because of this.
    if (step != Step::Waiting && (!car || !car->game_object().active_in_hierarchy())) {
        fail();
        return;
    }

    switch (step) {
        case Step::Waiting: {
            // A play that came in through the menu first goes through the tutorial.
            if (ui::Tutorial_ingame::tutorial_mode) elapsed_ = 0.0f;
            // After the wait the search repeats every frame until a car is found, and gives up
            // past 30 seconds.
            if (elapsed_ < kWaitForTraffic) return;
            float best = 1e9f;
            for (city::main_car_ai_script* c : scene().find_components<city::main_car_ai_script>()) {
                if (!takeable(*c)) continue;
                const float d = vc::distance(c->transform().position(), hero->transform().position());
                if (d < best) {
                    best = d;
                    car_.reset(c);
                }
            }
            if (car_) {
                // The local pointer was read before the search, so the new choice is reached
                // through the member.
                car_->BrakeApply();  // someone in its way: it stops
                enter(Step::Stopping);
            } else if (elapsed_ > 30.0f) {
                fail();
            }
            return;
        }
        case Step::Stopping:
            // The extra second keeps a car that happened to be slow from counting as stopped at
            // once.
            if (flat_speed(*car) < 0.3f && elapsed_ > 1.0f) {
                // On the pavement beside the driver's door, a few strides away.
                const vc::Vec3 at = car->transform().position() - car->transform().right() * 4.0f;
                // Only x and z are taken from the car; the hero keeps its own height, and its
                // speed is cleared so that no earlier motion carries on.
                hero->transform().set_position(vc::Vec3{at.x, hero->transform().position().y, at.z});
                if (hero->rb) hero->rb->set_velocity(vc::Vec3{0.0f});
                enter(Step::Walking);
            } else if (elapsed_ > 8.0f) {
                fail();
            }
            return;
        case Step::Walking: {
            // Walk at the car with the stick, as seen from the camera, until the get-in control shows.
            const bool near = hero->car_drive_btn && hero->car_drive_btn->active_self();
            vc::Camera* cam = vc::Camera::main(scene());
            vc::Vec3 to = car->transform().position() - hero->transform().position();
            to.y = 0.0f;
            to = vc::normalized(to);
            float h = 0.0f, v = 0.0f;
            if (cam && !near) {
                vc::Vec3 f = cam->transform().forward();
                f.y = 0.0f;
                f = vc::normalized(f);
                // Up crossed with forward gives right. With the camera facing +Z and the car
                // towards +X, the stick gets 1 sideways and 0 forward.
                const vc::Vec3 r = vc::normalized(glm::cross(vc::kUp, f));
                h = glm::dot(to, r);
                v = glm::dot(to, f);
            }
            in.set_axis("Horizontal", h);
            in.set_axis("Vertical", v);
            if (near) {
                in.set_axis("Horizontal", 0.0f);
                in.set_axis("Vertical", 0.0f);
                hero->call("drive_car");  // a tap on the "Get in" button
                enter(Step::Boarding);
            } else if (elapsed_ > 10.0f) {
                fail();
            }
            return;
        }
        case Step::Boarding:
            // With hand_over set the script ends as soon as the hero is in the car, and no pedal
            // is touched.
            if (car->check_player && hand_over) {
                enter(Step::Done);
            } else if (car->check_player) {
                const auto& nodes = car->path->optimized_list_of_nodes;
                loop_nodes = static_cast<int>(nodes.size());
                // Start from the node ahead of the car.
                node_ = static_cast<std::size_t>(car->currentnode) % nodes.size();
                enter(Step::Driving);
            } else if (elapsed_ > 12.0f) {
                fail();
            }
            return;
        case Step::Driving: {
            driven_seconds += dt;
            const auto& nodes = car->path->optimized_list_of_nodes;
            vc::Vec3 local = car->transform().inverse_transform_point(nodes[node_]->position());
            local.y = 0.0f;
            // A node counts as reached within 4.5 units on the flat. The target then moves on and
            // is measured again, so this frame already steers at the next node.
            if (vc::length(local) < 4.5f) {
                ++nodes_passed;
                node_ = (node_ + 1) % nodes.size();
                // One pass per node makes a full round, wherever on the path the drive began.
                if (nodes_passed >= loop_nodes) {
                    hold(false, false, false, false);
                    enter(Step::Halting);
                    return;
                }
                local = car->transform().inverse_transform_point(nodes[node_]->position());
                local.y = 0.0f;
            }
            // In radians, 0 straight ahead and positive to the right. Beyond 0.35, about 20
            // degrees, the lower corner speed applies.
            const float bearing = std::atan2(local.x, local.z);
            const float speed = flat_speed(*car);
            const float wanted = std::abs(bearing) > 0.35f ? kCorner : kCruise;
            // Stuck against something: back off for a second, then go on.
            slow_for_ = speed < 0.5f ? slow_for_ + dt : 0.0f;
            // Only unbroken slowness counts, as one faster frame sets the timer back to 0.
            if (slow_for_ > 2.0f) {
                reverse_for_ = 1.0f;
                slow_for_ = 0.0f;
            }
            if (reverse_for_ > 0.0f) {
                reverse_for_ -= dt;
                // Steering is swapped while backing: for a node on the right, reversing with the
                // wheels to the left swings the nose right.
                hold(false, true, bearing > 0.0f, bearing < 0.0f);
            } else {
                // Between the wanted speed and 3 above it neither pedal is held. At cruise the car
                // speeds up below 9, coasts to 12 and brakes beyond that.
                hold(speed<wanted, speed> wanted + 3.0f, bearing<-0.05f, bearing> 0.05f);
            }
            // The limit covers the whole round, since passing a node does not restart the timer.
            if (elapsed_ > 120.0f) fail();
            return;
        }
        case Step::Halting:
            // "Brake" reverses the hero's car: hold it only while still rolling forward.
            hold(false, car->zVel > 0.5f, false, false);
            if (flat_speed(*car) < 0.5f) {
                hold(false, false, false, false);
                hero->call("Exit_car");  // a tap on the "Get out" button
                enter(Step::Leaving);
            } else if (elapsed_ > 8.0f) {
                fail();
            }
            return;
        case Step::Leaving:
            // The hero's own flag tells when getting out has finished.
            if (!hero->Drive) {
                enter(Step::Done);
            } else if (elapsed_ > 8.0f) {
                fail();
            }
            return;
        default:
            return;
    }
}

void add_car_theft_script(vc::Scene& scene) {
    // A hand-over adds the script in any run. Otherwise it takes a scripted headless run with
    // neither a story script nor the store autopilot.
    if (ScriptedCarTheft::hand_over ||
        (headless_hero_script_enabled() && missions::story_script().empty() && !StoreAutopilot::enabled_for_run))
        scene.create_object("CarTheftScript").add_component<ScriptedCarTheft>();
}

// Empty without a scene, a script or a hero. A run that gave up while walking begins with
// "car_theft=failed@walking".
std::string ScriptedCarTheft::summary(vc::Engine& engine) {
    if (!engine.scene()) return {};
    const auto* script = engine.scene()->find_component<ScriptedCarTheft>(true);
    const hero::Player_Tps_Controller* hero = hero::Player_Tps_Controller::tps_controller.get();
    if (!script || !hero) return {};
    static const char* steps[] = {"waiting", "stopping", "walking", "boarding", "driving",
                                  "halting", "leaving",  "done",    "failed"};
    char text[200];
    std::snprintf(text, sizeof text, "car_theft=%s%s%s cars_taken=%d distance_driven=%.1f loop_nodes=%d/%d",
                  steps[static_cast<int>(script->step)], script->failed_at.empty() ? "" : "@",
                  script->failed_at.c_str(), hero->cars_taken, hero->distance_driven, script->nodes_passed,
                  script->loop_nodes);
    return text;
}

}  // namespace content
