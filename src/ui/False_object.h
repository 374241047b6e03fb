#pragma once
// The mission-passed panel: everything stops (time scale 0) from its start-up while it is shown;
// Continue_btn sets the time scale back to 1 and hides the panel.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace ui {

class False_object : public vc::Component {
public:
    vc::Weak<vc::GameObject> mission_pass_panel;

    False_object();
    void start() override;
    void Continue_btn();
};

}  // namespace ui
