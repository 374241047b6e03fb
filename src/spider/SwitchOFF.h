#pragma once
// The television's switch: the first time the spider touches it the UI slides away, the view
// cuts to the television, which goes off a second later; at 3 s the girl in front of it gets
// up, at 5 s she walks off with a hint on screen, and at 7.5 s the player has the view back.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
class SplineMover;
class UiElement;
}  // namespace vc

namespace spider {

class SwitchOFF : public vc::Component {
public:
    vc::Weak<vc::UiElement> ui;
    vc::Weak<vc::GameObject> tvcam, playercam, guide, tv, girlcam, ins;
    vc::Weak<vc::Animator> girl;
    vc::Weak<vc::SplineMover> girlw;

    SwitchOFF();
    void on_trigger_enter(vc::Collider& other) override;
    void tvOFF();
    void girlreact();
    void girl_walk();
    void controlBack();
};

}  // namespace spider
