#pragma once
// The start of level 4: when the player reaches the start point, its arrow and the point go, the
// mother's watch starts (enabling `l4Mom`), the door opens with its sound, and a 15.6-second
// cut-scene plays with the play screen and the player camera away.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Level4Manage : public vc::Component {
public:
    vc::Weak<vc::GameObject> arrow, startPoint, ui, clips, cam;
    vc::Weak<vc::Component> l4Mom, door, doorSound;  // the door's animation controller and audio source

    Level4Manage();
    void on_trigger_enter(vc::Collider& other) override;
    void backTOO();
};

}  // namespace spider
