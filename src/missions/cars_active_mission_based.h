#pragma once
// When the hero walks in, the mission's cars (`cars_object`) appear.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class cars_active_mission_based : public vc::Component {
public:
    vc::GameObject* cars_object = nullptr;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace missions
