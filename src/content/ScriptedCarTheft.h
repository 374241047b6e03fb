#pragma once
// A scripted player for the headless run of the city: it waits for the traffic to fill, asks the
// nearest traffic car with a driver to stop (as its sensor would for someone in the road), puts
// the hero on the pavement beside it and walks there, takes the car with the "Car" control (the
// walk to the door, the driver pulled out), drives one loop of the car's block on the buttons
// "Race", "Brake", "Left" and "Right" under the chase camera, stops and gets out. It feeds the
// input layer only, as the devices would; the same seed gives the same run.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Engine;
class Scene;
}  // namespace vc

namespace city {
class main_car_ai_script;
}

namespace content {

class ScriptedCarTheft : public vc::Component {
public:
    // Set for the whole run ("--play car"): the script takes the car, then leaves the wheel to
    // the player, in a window too.
    static inline bool hand_over = false;

    enum class Step { Waiting, Stopping, Walking, Boarding, Driving, Halting, Leaving, Done, Failed };
    Step step = Step::Waiting;
    std::string failed_at;  // the step that ran out of time
    int loop_nodes = 0, nodes_passed = 0;
    float driven_seconds = 0.0f;

    void update() override;

    // "car_theft=done distance_driven=... loop_nodes=n/m", or empty without the script.
    static std::string summary(vc::Engine& engine);

private:
    void hold(bool race, bool brake, bool left, bool right);
    void fail();
    void enter(Step next);
    float elapsed_ = 0.0f;      // in the current step
    float slow_for_ = 0.0f;     // seconds the car has crawled while driving
    float reverse_for_ = 0.0f;  // seconds left of backing out of a crash
    std::size_t node_ = 0;
    vc::Weak<::city::main_car_ai_script> car_;
};

// Adds the script to a city scene of a plain headless run (not one that plays the story).
void add_car_theft_script(vc::Scene& scene);

}  // namespace content
