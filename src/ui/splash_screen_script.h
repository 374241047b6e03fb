#pragma once
// The splash: on its object at the menu's start. Keeps the screen awake and, 3 seconds later,
// shows the menu's objects and hides itself.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace ui {

class splash_screen_script : public vc::Component {
public:
    static constexpr float kSplashSeconds = 3.0f;
    vc::Weak<vc::GameObject> main_menu_things;

    splash_screen_script();
    void start() override;
    void menu_on();
};

}  // namespace ui
