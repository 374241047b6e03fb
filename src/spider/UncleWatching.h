#pragma once
// A hazard: the uncle sees the spider. A second after it enters the volume the view cuts to the
// uncle with his panel, and 2.5 seconds later the level is lost.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class UncleWatching : public vc::Component {
public:
    vc::Weak<vc::Collider> uncleBox;
    vc::Weak<vc::GameObject> particles, playercam, unclecam, unclewa, lost;

    UncleWatching();
    void on_trigger_enter(vc::Collider& other) override;
    void unclewatch();
    void lostgame();
};

}  // namespace spider
