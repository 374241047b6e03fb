#pragma once
// Scene helper: turns its object by half a degree about the vertical axis every frame.
#include "platform/core/Component.h"

namespace hero {

class rotation_script : public vc::Component {
public:
    void update() override;
};

}  // namespace hero
