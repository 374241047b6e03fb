#pragma once
// Where a scene's play begins: at creation the player (`game`) is moved here, this marker goes and
// the play screen (`uis`) comes out.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class StartPoint : public vc::Component {
public:
    vc::Weak<vc::GameObject> game, uis;
    void awake() override;
};

}  // namespace spider
