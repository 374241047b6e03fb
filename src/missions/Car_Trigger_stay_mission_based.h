#pragma once
// The steal-cars drop-off zone: counts the cars standing in it (any car, driven by the hero or
// not) and completes the mission at the fifth. The label shows the goal before the count.
// After the mission is complete, cars coming and going change nothing and complete nothing.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class RichLabel;
}

namespace missions {

class Mission_Generic_System;

class Car_Trigger_stay_mission_based : public vc::Component {
public:
    static constexpr int kCarsWanted = 5;

    Mission_Generic_System* mission_system = nullptr;
    vc::Weak<vc::RichLabel> steal_car_text;
    int count = 0;

    void awake() override;
    void on_trigger_enter(vc::Collider& other) override;
    void on_trigger_exit(vc::Collider& other) override;
    bool completed() const { return completed_; }

private:
    void show_count();
    bool completed_ = false;
};

}  // namespace missions
