#pragma once
// Spins its object about its own up axis (a fan's blades, a car's wheels about their axle).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace spider {

class Spinner : public vc::Component {
public:
    float speed = 720.0f;  // degrees per second of game time
    vc::Vec3 axis{0.0f, 1.0f, 0.0f};

    void update() override;
};

}  // namespace spider
