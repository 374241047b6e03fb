#pragma once
// Calls the characters make into subsystems built on top of them (the wanted level, the mission
// scripts, the traffic cars). Each subsystem installs its function when it starts; an empty one
// means the subsystem is not in the scene and the call does nothing.
#include <functional>

namespace vc {
class GameObject;
}

namespace combat {

class Generic_Health_System;

struct CombatHooks {
    // One offence against the law (the wanted level's `police_five_stars`).
    static inline std::function<void()> police_five_stars;
    // A mission character died: the mission scripts on its object are told.
    static inline std::function<void(Generic_Health_System&)> mission_report;
    // The hero's seated body in the car that owns `car_object` (`Player_Driver` of its
    // `main_car_ai_script`), or null for a car the hero never drove.
    static inline std::function<vc::GameObject*(vc::GameObject& car_object)> player_driver_of_car;

    static void reset() {
        police_five_stars = nullptr;
        mission_report = nullptr;
        player_driver_of_car = nullptr;
    }
};

}  // namespace combat
