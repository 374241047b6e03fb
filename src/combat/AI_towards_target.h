#pragma once
// A character's bullet tracer: made at the muzzle by a shot, it flies at what the latest
// shooter's bullets fly at (the football itself in football form, otherwise the chest of that
// object's rig), first a step that carries the shot's spread, then straight along its own
// forward axis at `speed` units per second. It is removed after `life` seconds, so that tracers
// do not pile up in a long fight.
#include "platform/core/Component.h"

namespace combat {

class AI_towards_target : public vc::Component {
public:
    float speed = 60.0f;
    float life = 1.0f;
    void awake() override;
    void late_update() override;

private:
    float age_ = 0.0f;
};

}  // namespace combat
