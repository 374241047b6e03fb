#pragma once
// Hides the cursor every frame while its object is on (the menu's loading panel, where nothing
// is clicked). Switched off (or gone with its scene) it shows the cursor again.
#include "platform/core/Component.h"

namespace ui {

class MouseLock : public vc::Component {
public:
    void update() override;
    void on_disable() override;
};

}  // namespace ui
