/*
 * lock_cursor is read once, at creation, so a later change has no effect; the back key works with
 * either value.
 */
#include "ui/GeneralSettings.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace ui {

void GeneralSettings::awake() {
    if (lock_cursor) input().set_cursor_locked(true);
}

void GeneralSettings::update() {
    if (input().key_pressed(kBackKey)) engine().scenes().load(scene().build_index());
}

}  // namespace ui
