/*
 * Copies this component's own enabling and disabling onto another object, if that object still
 * exists.
 */
#include "content/spider/LevelScreen.h"

#include "platform/core/GameObject.h"

namespace content::spider {

void LevelScreen::on_enable() {
    if (screen) screen->set_active(true);
}

void LevelScreen::on_disable() {
    if (screen) screen->set_active(false);
}

}  // namespace content::spider
