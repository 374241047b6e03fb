#pragma once
// Bound by designers to a button or an event: shows the guidance panel with this step's text and
// moves the mission on to `next_destination`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace missions {

class Mission_Generic_System;
class Mission_Guide_panel;

class Mission_Guide_and_next_destination_On_mission_based : public vc::Component {
public:
    static inline vc::Weak<Mission_Guide_and_next_destination_On_mission_based> instance;

    Mission_Generic_System* missions_system = nullptr;
    std::string guide_text;
    vc::GameObject* mission_guide = nullptr;
    vc::GameObject* next_destination = nullptr;

    Mission_Guide_and_next_destination_On_mission_based();
    void awake() override;
    void next_destiny();

private:
    Mission_Guide_panel* mission_guide_script = nullptr;
};

}  // namespace missions
