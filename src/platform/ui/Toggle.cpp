/*
 * Stores the switch state and copies it to the checkmark's active flag, notifying listeners only
 * when the state differs.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

namespace vc {

void Toggle::set_is_on_without_notify(bool on) {
    on_ = on;
    if (GameObject* mark = checkmark.get()) mark->set_active(on_);
}

void Toggle::set_is_on(bool on) {
    const bool changed = on != on_;
    set_is_on_without_notify(on);
    if (changed) on_value_changed.invoke(OpArg(on_ ? 1 : 0));
}

}  // namespace vc
