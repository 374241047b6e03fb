#pragma once
// The robot that chases the spider over the navigation surface. When it reaches the end ("End")
// it falls flat, the view changes, and 4 seconds later level 3's end gives way to level 4.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace vc

namespace spider {

class sadrobot : public vc::Component {
public:
    vc::Weak<vc::GameObject> player, cam, came2, cube, plane, level3end, lvl4;
    vc::Weak<vc::Animator> ani;

    sadrobot();
    void awake() override;
    void update() override;
    void on_trigger_enter(vc::Collider& other) override;
    void next();

    vc::NavMeshAgent* agent() const { return agent_.get(); }

private:
    vc::Weak<vc::NavMeshAgent> agent_;
};

}  // namespace spider
