#pragma once
// Keeps a figure's spine turned toward a crosshair each frame.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class testscript : public vc::Component {
public:
    vc::Weak<vc::GameObject> spine, crosshair;

    void update() override;
};

}  // namespace spider
