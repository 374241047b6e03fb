#pragma once
// The timed cut-scene chain once this component is enabled; counted from then: the two meet
// (5 s), a friend comes (7 s), they walk off together (11 s), the enemies arrive (18 s) and the
// sad end (21 s). Each step after the first two is scheduled by the one before.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class Level3 : public vc::Component {
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene builders' names for these parts
    vc::Weak<vc::GameObject> SC, luciecam, _Level3, loverm, Alex, oA, nA, Ecame, Enemies, lucie, part4, Sadmsg;
    vc::Weak<vc::Component> audioSource, cam, ss, love;  // a sound, the camera's animation controller, a path

    Level3();
    void on_enable() override;
    void secclip();
    void alexx();
    void bye();
    void lastScene();
    void sadEnd();
};

}  // namespace spider
