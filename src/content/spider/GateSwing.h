#pragma once
// Swings a gate open about its hinge once its animation controller has been switched on.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
}

namespace content::spider {

class GateSwing : public vc::Component {
public:
    vc::Weak<vc::Animator> gate;
    float open_angle = 100.0f;
    float speed = 90.0f;  // degrees per second
    float angle = 0.0f;

    void update() override;
};

}  // namespace content::spider
