#pragma once
// On a mission character whose death ends the mission: a gangster or thug completes it; an army
// man instead shows the way to the boss and points the marker there.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Mission_Generic_System;

class enemy_death_mission_based : public vc::Component {
public:
    Mission_Generic_System* missions_system = nullptr;
    vc::GameObject* goto_boss = nullptr;

    void awake() override;
    void mission_complete_enemy_death();
    void army_mission_complate();
};

}  // namespace missions
