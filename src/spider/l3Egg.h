#pragma once
// The drop place of level 4's egg: the carried egg delivered into the box stays there, and the
// father (whose volume catches the egg on its way) no longer reacts to it.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class l3Egg : public vc::Component {
public:
    vc::Weak<vc::GameObject> egg, box, player;
    vc::Weak<vc::Collider> dad;  // the father's box volume
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
