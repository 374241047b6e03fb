#pragma once
// The third scene of the second story chain: its start comes out and the scene is marked as
// reached at creation; 4 seconds later the instructions and the controls replace the opening
// camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class level2Manager : public vc::Component {
public:
    // NOLINTNEXTLINE(bugprone-reserved-identifier): the scene builders' names for these parts
    vc::Weak<vc::GameObject> level2start, _Instruction, _cam1, _controls;
    std::string third = "third";  // the text the chain's menu acts on

    level2Manager();
    void awake() override;
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): a timed step, not the start of the component
    void _start();
};

}  // namespace spider
