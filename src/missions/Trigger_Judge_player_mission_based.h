#pragma once
// Ambush: when the hero walks in, the guidance panel says `text_to_guide`, the two waiting
// characters appear and the trigger goes away.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Mission_Guide_panel;

class Trigger_Judge_player_mission_based : public vc::Component {
public:
    vc::GameObject* mission_guide = nullptr;
    std::string text_to_guide;
    vc::GameObject* enemy1 = nullptr;
    vc::GameObject* enemy2 = nullptr;

    void awake() override;
    void on_trigger_enter(vc::Collider& other) override;

private:
    Mission_Guide_panel* mission_guide_script = nullptr;
};

}  // namespace missions
