#pragma once
// Calls the characters make into subsystems built on top of them (the wanted level, the mission
// scripts, the traffic cars). Each subsystem installs its function in its own scene's links when
// it starts (`scene().system<CombatHooks>()`); an empty one means the subsystem is not in the
// scene and the call does nothing. The links belong to the scene and die with it, so a function
// that captures a component never outlives it and a reloaded scene starts with none.
#include <functional>

#include "platform/core/SceneSystem.h"

namespace vc {
class GameObject;
}

namespace combat {

class Generic_Health_System;

class CombatHooks : public vc::SceneSystem {
public:
    using vc::SceneSystem::SceneSystem;

    // One offence against the law (the wanted level's `police_five_stars`).
    std::function<void()> police_five_stars;
    // A mission character died: the mission scripts on its object are told.
    std::function<void(Generic_Health_System&)> mission_report;
    // The hero's seated body in the car that owns `car_object` (`Player_Driver` of its
    // `main_car_ai_script`), or null for a car the hero never drove.
    std::function<vc::GameObject*(vc::GameObject& car_object)> player_driver_of_car;

    void report_offence() const {
        if (police_five_stars) police_five_stars();
    }
    void report_mission_death(Generic_Health_System& health) const {
        if (mission_report) mission_report(health);
    }
    vc::GameObject* driver_of_car(vc::GameObject& car_object) const {
        return player_driver_of_car ? player_driver_of_car(car_object) : nullptr;
    }

    // Shut down with the scene: a link still installed must not be called while the scene's
    // objects are torn down.
    void shutdown() override {
        police_five_stars = nullptr;
        mission_report = nullptr;
        player_driver_of_car = nullptr;
    }
};

}  // namespace combat
