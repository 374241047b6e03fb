#pragma once
// An on/off switch: a click flips it; `checkmark` (optional) is shown while it is on. Changes run
// `on_value_changed` with 1 (on) or 0 (off).
#include "platform/core/Weak.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vc {

class GameObject;

class Toggle : public Selectable {
public:
    Weak<GameObject> checkmark;
    UiEvent on_value_changed;

    bool is_on() const { return on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);

    void pointer_click() override {
        if (usable()) set_is_on(!on_);
    }
    void awake() override { set_is_on_without_notify(on_); }

private:
    bool on_ = false;
};

}  // namespace vc
