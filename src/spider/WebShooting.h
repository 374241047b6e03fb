#pragma once
// The web line's control: the shoot button switches the beam object on, the stop button off.
// Shooting spends web energy from its bar each frame; an empty bar switches the beam off and
// shows the energy offer (the drain goes on against the empty bar until stop is pressed).
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Slider;
}

namespace spider {

class WebShooting : public vc::Component {
public:
    WebShooting();

    vc::Weak<vc::GameObject> weblaser;
    bool shooting = false;
    vc::Weak<vc::Slider> mana;
    float amount_energy = 10.0f;
    vc::Weak<vc::GameObject> stamina_reward_panel;

    void spWebshooting();
    void shootoff();
    void addMana();
    void cross_stamina();

    void late_update() override;
};

}  // namespace spider
