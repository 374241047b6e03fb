#pragma once
// On an effect made under a moving object (a flash at a muzzle): each time it is shown it leaves
// its parent, keeping where it is, so it stays in place while the parent moves on.
#include "platform/core/Component.h"

namespace hero {

class null_parent : public vc::Component {
public:
    void on_enable() override;
};

}  // namespace hero
