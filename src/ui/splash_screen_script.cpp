/*
 * Times the splash by scheduling its own handler by name.
 */
#include "ui/splash_screen_script.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace ui {

splash_screen_script::splash_screen_script() {
    bind("menu_on", &splash_screen_script::menu_on);
}

void splash_screen_script::start() {
    engine().keep_screen_awake = true;
    // This name must match the one bound in the constructor, or the delayed call has no handler.
    invoke("menu_on", kSplashSeconds);
}

void splash_screen_script::menu_on() {
    if (main_menu_things) main_menu_things->set_active(true);
    game_object().set_active(false);
}

}  // namespace ui
