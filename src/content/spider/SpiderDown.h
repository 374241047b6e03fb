#pragma once
// The end of the player spider seen by the people of the house: at the end of its death
// animation (the event "spiderDown") it stops, rolls onto its back and the loss panel opens.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class SurfaceWalker;
}

namespace spider {
class SpiderController;
}

namespace content::spider {

class SpiderDown : public vc::Component {
public:
    vc::Weak<::spider::SpiderController> controller;
    vc::Weak<vc::SurfaceWalker> walker;
    vc::Weak<vc::GameObject> lost;
    bool down = false;

    SpiderDown();
    void spiderDown();
};

}  // namespace content::spider
