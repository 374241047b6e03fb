#pragma once
// Hides the cursor at start-up and locks it every frame, for a screen with nothing to click (the
// scene "Loading"). Switched off (or gone with its scene) it frees and shows the cursor again, so
// the next scene's buttons can be clicked.
#include "platform/core/Component.h"

namespace ui {

class CursorLockHide : public vc::Component {
public:
    void start() override;
    void update() override;
    void on_disable() override;
};

}  // namespace ui
