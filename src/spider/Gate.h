#pragma once
// The garden gate opens (its animation controller comes on) when the boy ("Boy") reaches it.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
}  // namespace vc

namespace spider {

class Gate : public vc::Component {
public:
    vc::Weak<vc::Animator> gate;

    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
