#pragma once
// One guide point of a chain: the player reaching it puts the current point away and brings out
// the next one.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class NexPoint : public vc::Component {
public:
    vc::Weak<vc::GameObject> current, next;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
