#pragma once
// The projectile a muzzle flash fires: at start it faces the object named "CrossHair" (the aim
// point), then flies along its own forward axis at `speed` units per second. It is removed
// after `life` seconds (the hero's tracers carry no other end).
#include "platform/core/Component.h"

namespace hero {

class movethis_towardstarget : public vc::Component {
public:
    float speed = 60.0f;
    float life = 1.2f;
    void start() override;
    void update() override;

private:
    float age_ = 0.0f;
};

}  // namespace hero
