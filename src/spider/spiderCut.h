#pragma once
// In a cut-scene, the spider goes back to its normal pose at a volume tagged "Change".
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
}  // namespace vc

namespace spider {

class spiderCut : public vc::Component {
public:
    vc::Weak<vc::Animator> sp;

    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
