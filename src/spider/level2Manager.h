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
    vc::Weak<vc::GameObject> level2start, _Instruction, _cam1, _controls;
    std::string third = "third";  // the text the chain's menu acts on

    level2Manager();
    void awake() override;
    void _start();
};

}  // namespace spider
