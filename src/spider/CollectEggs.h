#pragma once
// The drop place of level 2's three eggs: each egg delivered into the box brings out the next
// one; the third brings out the finish point.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class CollectEggs : public vc::Component {
public:
    vc::Weak<vc::GameObject> egg1, egg2, egg3, box, player, DropUp, pickUP, finishPoint;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
