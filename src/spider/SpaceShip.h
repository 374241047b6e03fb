#pragma once
// Starts the timed cut-scene chain: its message at creation, and 4 seconds later the date card
// and the `Level3` component that runs the rest.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class SpaceShip : public vc::Component {
public:
    vc::Weak<vc::GameObject> msglevel3, date;
    vc::Weak<vc::Component> level3;  // the chain's `Level3`, switched off until its turn

    SpaceShip();
    void awake() override;
    void next();
};

}  // namespace spider
