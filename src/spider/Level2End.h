#pragma once
// A dialogue cut-scene that closes a level: the controls go, the happy guy and the robot talk
// in two lines (5 s and 4 s), then the level root `Level2` gives way to `Level3`.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
}  // namespace vc

namespace spider {

class Level2End : public vc::Component {
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene builders' names for these parts
    vc::Weak<vc::GameObject> controls, robot, camguy, _D1, _D2, Level2, Level3;
    vc::Weak<vc::Animator> guy1anim;

    Level2End();
    void on_trigger_enter(vc::Collider& other) override;
    void NextD();
    void goToNext();
};

}  // namespace spider
