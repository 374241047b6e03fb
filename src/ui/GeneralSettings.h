#pragma once
// The back-key helper of the touch-input layer: locks the cursor at creation; the back key
// ("Escape") reloads the active scene by its build index.
#include "platform/core/Component.h"

namespace ui {

class GeneralSettings : public vc::Component {
public:
    static constexpr const char* kBackKey = "Escape";
    // A scene that is clicked with a mouse (a menu) keeps its cursor free: a locked pointer cannot
    // press the menu's buttons until the player frees it.
    bool lock_cursor = true;
    void awake() override;
    void update() override;
};

}  // namespace ui
