#pragma once
// On the football's trigger volume: a street prop (a volume tagged "props") whose body is
// kinematic, held in place, is knocked loose when the ball reaches it: its body becomes dynamic.
// A prop already loose, and anything else, is left as it is.
#include "platform/core/Component.h"

namespace hero {

class football_front_sensor : public vc::Component {
public:
    // Props this sensor knocked loose (the headless run's summary).
    int props_knocked_loose = 0;

    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace hero
