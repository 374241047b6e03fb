#pragma once
// The car that brings the boy home: its instruction shows from 2 s to 8.5 s after creation.
// When it reaches its stop (a volume tagged "Change1") the wheels and the drive stop, the view
// changes, and the boy gets out 3 seconds later and walks in 3 seconds after that.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class Collider;
class SplineMover;
}  // namespace vc

namespace spider {

class Spinner;

class PassengerCar : public vc::Component {
public:
    vc::Weak<Spinner> w1, w2, w3, w4;
    vc::Weak<vc::GameObject> Instruction, particles, cam1S, camera2, BS, bBlack;
    vc::Weak<vc::Animator> car, bAnim;
    vc::Weak<vc::SplineMover> sM;

    PassengerCar();
    void awake() override;
    void on_trigger_enter(vc::Collider& other) override;
    void state();
    void boystate();
    void boywalk();

private:
    vc::Routine show_instruction();
};

}  // namespace spider
