#pragma once
// A hazard: the running fan blows the spider away. A second later the view cuts to the fan's
// switch with a hint, and 3 seconds after the touch the game is lost.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class FanCollider : public vc::Component {
public:
    vc::Weak<vc::Collider> fans;
    vc::Weak<vc::GameObject> particles, playercam, switchcam, guide, completeLost;

    FanCollider();
    void on_trigger_enter(vc::Collider& other) override;
    void guide_for_fan();
    void complete_lose();
};

}  // namespace spider
