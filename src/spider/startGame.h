#pragma once
// Ends the opening cut-scene: 2 seconds after creation the cut-scene goes, a second later the
// letterbox bars slide out, the black cover goes, level 1 and the play screen come out and the
// game is marked as started (so the cut-scene plays once per install). The steps are a waiting
// routine: switching this object off (a restored level puts the opening away) stops them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace vc {
class UiElement;
}

namespace spider {

class startGame : public vc::Component {
public:
    vc::Weak<vc::GameObject> cutScene, black, level1, ui;
    vc::Weak<vc::UiElement> bl1, bl2;
    std::string start = "GameStarted";  // the text the cut-scene manager skips on

    void awake() override;

private:
    vc::Routine opening();
};

}  // namespace spider
