#pragma once
// Keeps the on-screen controls with a play screen: while the screen is away (a cut-scene, the
// opening) the controls are put away too, and they come back as they were with it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace content::spider {

class ControlsWithScreen : public vc::Component {
public:
    vc::Weak<vc::GameObject> screen;
    void update() override;

private:
    std::vector<std::string> hidden_;  // the controls this put away
    bool away_ = false;
};

}  // namespace content::spider
