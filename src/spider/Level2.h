#pragma once
// Where a level's play begins: at creation the player (`game`) is moved here and this marker goes.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class Level2 : public vc::Component {
public:
    vc::Weak<vc::GameObject> game;
    void awake() override;
};

}  // namespace spider
