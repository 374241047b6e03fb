#pragma once
// A dialogue cut-scene: the controls go, the sad guy and the robot talk in two lines (5 s and
// 4 s), the next view shows for `wait` seconds, then the controls come back with the next guide
// point and instruction, and this trigger goes away.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class AudioSource;
class Collider;
}  // namespace vc

namespace spider {

class GuyoneTherapy : public vc::Component {
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene builders' names for these parts
    vc::Weak<vc::GameObject> controls, robot, camguy, _D1, _D2, NextCam, NextPointe, NextInstruction, NextPoint,
        oldpoint;
    vc::Weak<vc::Animator> guy1anim;
    vc::Weak<vc::AudioSource> source;
    float wait = 2.0f;

    GuyoneTherapy();
    void on_trigger_enter(vc::Collider& other) override;
    void NextD();
    void goToNext();
    void missionS();
};

}  // namespace spider
