#pragma once
// The trap egg over the boy: the spider touching it makes it fall (the view cuts to the boy);
// when it hits the boy ("Boy") he is scared, and 2.5 seconds later runs off along his path,
// and a second after that the player has the view and the controls back.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
class Rigidbody;
class SplineMover;
}  // namespace vc

namespace spider {

class FakeEgg : public vc::Component {
public:
    vc::Weak<vc::Rigidbody> body;  // the egg's own body
    vc::Weak<vc::GameObject> ui, mCam, boycam, hitcam, particle;
    vc::Weak<vc::Animator> anim;  // the boy's
    vc::Weak<vc::SplineMover> boyS;

    FakeEgg();
    void on_trigger_enter(vc::Collider& other) override;
    void runstart();
    void backTo();
};

}  // namespace spider
