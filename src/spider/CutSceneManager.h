#pragma once
// The opening cut-scene of the story scene: at creation the letterbox bars slide in, and once the
// game has been started before ("StartG" holds "GameStarted") the cut-scene is skipped and the
// shop and its screen come out instead.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class UiElement;
}

namespace spider {

class CutSceneManager : public vc::Component {
public:
    static constexpr const char* kGameStarted = "GameStarted";

    vc::Weak<vc::UiElement> bl1, bl2;
    vc::Weak<vc::GameObject> spidershop, spiderui, cutscene, b11, b22;

    void awake() override;
};

}  // namespace spider
