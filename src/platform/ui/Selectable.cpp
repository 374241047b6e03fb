/*
 * Derives a control's visual state and tint from its flags, with disabled taking precedence over
 * pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

namespace vc {

SelectableState Selectable::state() const {
    if (!interactable) return SelectableState::Disabled;
    return pressed_ ? SelectableState::Pressed : SelectableState::Normal;
}

Color Selectable::tint() const {
    switch (state()) {
        case SelectableState::Pressed:
            return pressed_tint;
        case SelectableState::Disabled:
            return disabled_tint;
        case SelectableState::Normal:
            break;
    }
    return normal_tint;
}

Graphic* Selectable::graphic() const {
    // An unset or expired target falls back to the graphic on this object, looked up again on each
    // call; callers must handle null.
    if (Graphic* g = target_graphic.get()) return g;
    return game_object().get_component<Graphic>();
}

}  // namespace vc
