#pragma once
// On a climbable wall: the web patch the eye laser sticks on it. `webb` shows the patch (and
// writes a line to the debug log); the patch stays.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace hero {

class WebSpwan : public vc::Component {
public:
    WebSpwan();

    vc::Weak<vc::GameObject> web;  // designer: the patch, hidden until the laser strikes

    void webb();
};

}  // namespace hero
