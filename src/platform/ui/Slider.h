#pragma once
// A value between `min_value` and `max_value`, set by dragging across the slider's rect (or from
// code). Every change runs `on_value_changed` with the new value as a float; `fill` (optional)
// shows the normalised value as its fill amount.
#include "platform/core/Weak.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vc {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Weak<Image> fill;
    UiEvent on_value_changed;

    float value() const { return value_; }
    // Clamped into the range (and rounded with whole_numbers); runs on_value_changed when it changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * clamp01(t)); }

    void pointer_down(const Vec2& pixels) override { pointer_drag(pixels); }
    void pointer_drag(const Vec2& pixels) override;
    void awake() override { refresh_fill(); }

private:
    float clamp_value(float v) const;
    void refresh_fill();
    float value_ = 0.0f;
};

}  // namespace vc
