#pragma once
// In the shooting scene: five stars 2 seconds after the scene starts (the countdown never runs
// there, so they never clear).
#include "platform/core/Component.h"

namespace city {

class Shooting_level : public vc::Component {
public:
    Shooting_level();
    void start() override;
    void five_stars();
};

}  // namespace city
