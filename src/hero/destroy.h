#pragma once
// On a one-off effect (the spark of a shot on a car): at start it removes its object after
// 3 seconds.
#include "platform/core/Component.h"

namespace hero {

class destroy : public vc::Component {
public:
    destroy();
    float delay = 3.0f;
    void start() override;
    void remove();
};

}  // namespace hero
