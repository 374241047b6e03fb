#pragma once
// Release: every time the hero walks in, `objecttoactive` is shown and, when a panel is set, the
// guidance panel says `guide_text`. The trigger stays.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class Jude_collider_active_enemies_gameobjects : public vc::Component {
public:
    vc::GameObject* objecttoactive = nullptr;
    std::string guide_text;
    vc::GameObject* mission_guide = nullptr;

    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace missions
