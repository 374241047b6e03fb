#pragma once
// A light that comes on 2 seconds after the scene starts.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class lightTimer : public vc::Component {
public:
    vc::Weak<vc::GameObject> _light;

    lightTimer();
    void awake() override;
    void clight();
};

}  // namespace spider
