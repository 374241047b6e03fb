#pragma once
// On a mission character that goes for the hero on its own: half a second after creation it
// reacts as if the hero had attacked it (radius 30), so it and its neighbours turn on the hero.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Give_Target_to_enemy_mission_based_generic : public vc::Component {
public:
    Give_Target_to_enemy_mission_based_generic();
    void awake() override;
    void time();
    void target_define();

private:
    vc::GameObject* player = nullptr;
};

}  // namespace missions
