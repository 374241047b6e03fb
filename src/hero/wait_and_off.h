#pragma once
// On an effect (a blood impact, the hero's melee blood): each time it is shown it hides itself
// after `off_val` seconds, which hands a pooled effect back to its pool.
#include "platform/core/Component.h"

namespace hero {

class wait_and_off : public vc::Component {
public:
    wait_and_off();
    float off_val = 0.5f;
    void on_enable() override;
    void off();
};

}  // namespace hero
