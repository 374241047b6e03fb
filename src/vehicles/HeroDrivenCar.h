#pragma once
// The city car driven by the hero: while a car's `check_player` is set, its per-frame dispatch
// hands the frame to `frame` here instead of a road. On the first such frame the car takes the
// hero's drive factors and an entry volume of radius 3 (a parked car leaves its parent and
// becomes a moving body; a police car's body joins the layer "Enemy"); every frame it reads the
// on-screen buttons "Race", "Brake", "Left" and "Right" (`GetInput`), runs the car's shared
// physics step and sets the engine's pitch from the forward speed (`Engine_sound_and_gear`).
namespace vc {
class Input;
}

namespace city {
class main_car_ai_script;
}

namespace vehicles {

class HeroDrivenCar {
public:
    // Makes every city car hand its hero-driven frames to `frame` (idempotent).
    static void install();

    // One hero-driven frame of `car` (its dispatch has already run the pause, health and
    // contact steps).
    static void frame(city::main_car_ai_script& car);

    // Throttle from "Race" (1) or else "Brake" (-1); the steering ramp from "Left" (wins) or
    // "Right", 3 a second, snapping to straight when neither is held.
    static void GetInput(city::main_car_ai_script& car, const vc::Input& input, float dt);

    // Engine pitch = forward speed / the hero's horsepower + 1.
    static void Engine_sound_and_gear(city::main_car_ai_script& car);
};

}  // namespace vehicles
