#pragma once
// Scene helper: at creation, takes the rotation of the object tagged "Player".
#include "platform/core/Component.h"

namespace hero {

class rotation_test_script : public vc::Component {
public:
    void awake() override;
};

}  // namespace hero
