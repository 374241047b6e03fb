#pragma once
// A mission marker: a body tagged "Mission1" entering brings out the mission's first instruction.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class MissionManage : public vc::Component {
public:
    std::vector<vc::Weak<vc::GameObject>> MissionIns;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
