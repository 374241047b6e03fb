#pragma once
// The fan's switch: near it the spider gets a button; each press adds `add` to `amount` (shown
// as the fill of the fan's meter), and once the amount reaches 1 the fan stops, its volume goes
// off and the stopped-fan view and message show for 3 seconds. Presses after that repeat the
// stop. With amount a and add s the fan stops on the smallest n with n * s >= 1 - a.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
class Image;
}  // namespace vc

namespace spider {

class Spinner;

class FanOFF : public vc::Component {
public:
    float amount = 0.0f;
    float add = 0.25f;
    vc::Weak<vc::GameObject> buttonF, Ffan, playercam, msg;
    vc::Weak<vc::Image> fan;
    vc::Weak<Spinner> rotate;
    vc::Weak<vc::Collider> box;

    FanOFF();
    void on_trigger_enter(vc::Collider& other) override;
    void offFan();
    void wapas();
};

}  // namespace spider
