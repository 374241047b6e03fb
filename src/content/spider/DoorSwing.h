#pragma once
// The house's front door: swings open over a second and a half when it is enabled (the level
// that opens it enables it, as it would an animation controller).
#include "platform/core/Component.h"

namespace content::spider {

class DoorSwing : public vc::Component {
public:
    float open_degrees = -80.0f;
    float seconds = 1.5f;
    void on_enable() override;
};

}  // namespace content::spider
