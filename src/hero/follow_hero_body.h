#pragma once
// Keeps its object where the hero is, `lift` above it: on the walking body, or on the football
// while the hero is a ball (the walking body is switched off then, and whatever hangs under it
// stops). What must stay with the hero in both forms (the city's population manager, the sensor
// that shows the street props) rides on this instead of under the hero. Moves each physics step
// and after each frame's logic.
#include "platform/core/Component.h"

namespace hero {

class follow_hero_body : public vc::Component {
public:
    float lift = 0.0f;

    void fixed_update() override { place(); }
    void late_update() override { place(); }

private:
    void place();
};

}  // namespace hero
