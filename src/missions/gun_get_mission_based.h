#pragma once
// A pick-up on the way: when the hero walks into it, the next step appears, the marker points
// there and the pick-up goes away.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Mission_Generic_System;

class gun_get_mission_based : public vc::Component {
public:
    vc::GameObject* next_destiny = nullptr;
    Mission_Generic_System* mission = nullptr;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace missions
