#pragma once
// Arrival: the hero reaches the spot on foot, or in a car the hero is driving. The next step
// appears and the marker points at it; when that step is a dialogue, the guidance panel first
// says this trigger's text ("Go to the man & get your reward!" on foot when the panel has none).
// The trigger then goes away. Cars the hero is not driving are ignored.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Mission_Generic_System;

class Car_Trigger_Mission_based : public vc::Component {
public:
    static constexpr const char* kGoToTheMan = "Go to the man & get your reward!";

    vc::GameObject* Next_destiny = nullptr;
    std::string guide_text;
    vc::GameObject* mission_guide = nullptr;
    Mission_Generic_System* mission = nullptr;

    void on_trigger_enter(vc::Collider& other) override;

private:
    void arrive(bool on_foot);
};

}  // namespace missions
