#pragma once
// A person standing about in one of the idle poses: the animation integer "pose" is set at
// creation to `pose`, or, when that is 0 or less or above 12, to a random pose from 1 to 11.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
}

namespace spider {

class poses : public vc::Component {
public:
    static constexpr int kLastPose = 12;

    int pose = 0;
    vc::Weak<vc::Animator> anim;  // the object's own when not set

    void awake() override;
};

}  // namespace spider
