#pragma once
// Scene helper: faces its designer target every frame.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace hero {

class target_test_rotation : public vc::Component {
public:
    vc::Weak<vc::GameObject> target;
    void update() override;
};

}  // namespace hero
