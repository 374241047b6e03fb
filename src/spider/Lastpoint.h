#pragma once
// The last guide point of a chain: the player reaching it brings out the enemies.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Lastpoint : public vc::Component {
public:
    vc::Weak<vc::GameObject> enemies;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
