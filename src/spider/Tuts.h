#pragma once
// The tutorial's opening panel: its button brings out the on-screen controls.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class Tuts : public vc::Component {
public:
    vc::Weak<vc::GameObject> controls, tutorialP;

    Tuts();
    void disable();
};

}  // namespace spider
