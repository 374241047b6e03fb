#pragma once
// An egg that the player picks up by walking into it: it goes with the player from then on.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Collect : public vc::Component {
public:
    vc::Weak<vc::GameObject> egg, player;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
