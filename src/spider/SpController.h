#pragma once
// Glue of the capsule spider rig: while enabled, the movement listens to the input source's two
// events; disabled, it stops listening.
#include "platform/core/Component.h"

namespace spider {

class ISplayer;
class SpMovment;

class SpController : public vc::Component {
public:
    ISplayer* input_source = nullptr;  // the ISplayer on the same object
    SpMovment* movement = nullptr;

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    int direction_id_ = 0;
    int movement_id_ = 0;
};

}  // namespace spider
