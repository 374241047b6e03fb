#pragma once
// The cursor and back-key helpers of the touch-input layer.
//   GeneralSettings: locks the cursor at creation; the back key ("Escape") reloads the active
//                    scene by its build index.
//   CursorLockHide:  hides the cursor at start-up and locks it every frame.
//   MouseLock:       hides the cursor every frame.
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

class CursorLockHide : public vc::Component {
public:
    void start() override;
    void update() override;
};

class MouseLock : public vc::Component {
public:
    void update() override;
};

}  // namespace ui
