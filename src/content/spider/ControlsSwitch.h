#pragma once
// The spider's on-screen controls as one scene object: switching the object off (in a
// cut-scene) puts the stick, "Run" and "Fire" away, switching it on brings them back. The
// keyboard and a gamepad keep working.
#include "platform/core/Component.h"

namespace content::spider {

class ControlsSwitch : public vc::Component {
public:
    void on_enable() override;
    void on_disable() override;

private:
    void show(bool on);
};

}  // namespace content::spider
