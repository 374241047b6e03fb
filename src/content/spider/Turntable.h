#pragma once
// Turns a display spider slowly on the spot, so its legs step round on the pedestal.
#include "platform/core/Component.h"

namespace content::spider {

class Turntable : public vc::Component {
public:
    float degrees_per_second = 25.0f;
    void fixed_update() override;
};

}  // namespace content::spider
