#pragma once
// Switches its object's animation controller off at a random moment 1 to 4 seconds after it is
// made (a body that is left to fall on its own).
#include "platform/core/Component.h"

namespace combat {

class RagDoll : public vc::Component {
public:
    float time_to_limp = 0.0f;  // drawn at creation
    float counter = 0.0f;

    void awake() override;
    void update() override;
};

}  // namespace combat
