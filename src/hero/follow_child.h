#pragma once
// Scene helper: remembers its first child at start and, after each frame's logic, moves itself
// to where that child is (a body that drifts from its holder pulls the holder along).
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace hero {

class follow_child : public vc::Component {
public:
    vc::Weak<vc::GameObject> child;
    void start() override;
    void late_update() override;
};

}  // namespace hero
