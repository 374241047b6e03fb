#pragma once
// Lucie is hit (a body tagged "EP") and flies back dead.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
}  // namespace vc

namespace spider {

class LucieDie : public vc::Component {
public:
    vc::Weak<vc::Animator> lucieAn;

    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
