#pragma once
// Base of the controls a touch can use (Button, Slider, Toggle). A control is usable while it is
// `interactable` and live; UiSystem passes it the pointer: down on it, moves while held, and up
// (inside or not). Its visual state tints its target graphic (the Graphic on its own object unless
// set), which the draw list applies; the graphic's own colour is left untouched.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/ui/Graphic.h"

namespace vc {

enum class SelectableState { Normal, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    Weak<Graphic> target_graphic;
    Color normal_tint{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed_tint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled and on an active object.
    bool usable() const { return interactable && is_active_and_enabled(); }
    bool pressed() const { return pressed_; }
    SelectableState state() const;
    Color tint() const;
    Graphic* graphic() const;

    // Pointer events from UiSystem; positions in screen pixels.
    virtual void pointer_down(const Vec2& /*pixels*/) {}
    virtual void pointer_drag(const Vec2& /*pixels*/) {}
    // A press that ended over this control.
    virtual void pointer_click() {}

    void on_disable() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace vc
