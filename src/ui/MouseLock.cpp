/*
 * Hiding is repeated in every update, so a cursor shown by other code disappears again on the next
 * one.
 */
#include "ui/MouseLock.h"

#include "platform/input/Input.h"

namespace ui {

void MouseLock::update() {
    input().set_cursor_visible(false);
}

void MouseLock::on_disable() {
    input().set_cursor_visible(true);
}

}  // namespace ui
