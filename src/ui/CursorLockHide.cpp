/*
 * Visibility is set once, but the lock is renewed in every update, so a lock released elsewhere
 * comes back.
 */
#include "ui/CursorLockHide.h"

#include "platform/input/Input.h"

namespace ui {

void CursorLockHide::start() {
    input().set_cursor_visible(false);
}

void CursorLockHide::update() {
    input().set_cursor_locked(true);
}

void CursorLockHide::on_disable() {
    input().set_cursor_locked(false);
    input().set_cursor_visible(true);
}

}  // namespace ui
