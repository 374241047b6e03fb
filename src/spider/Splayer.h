#pragma once
// Input source of the capsule spider rig: locks the cursor at creation, and each frame raises
// the joystick axes and the main camera's level forward.
#include "platform/core/Component.h"
#include "spider/ISplayer.h"

namespace spider {

class Splayer : public vc::Component, public ISplayer {
public:
    void awake() override;
    void update() override;
};

}  // namespace spider
