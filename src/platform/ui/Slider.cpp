/*
 * Keeps the slider's value in range and its fill image in step. Drags become a 0..1 fraction of
 * the rect and go through set_value(), which notifies listeners after the fill is refreshed, and
 * only on a change.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace vc {

float Slider::clamp_value(float v) const {
    const float lo = std::min(min_value, max_value);
    // std::clamp needs its bounds in order, so a reversed range is sorted first. It would also let
    // NaN through, hence the check below.
    const float hi = std::max(min_value, max_value);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp_value(v);
    refresh_fill();
}

void Slider::set_value(float v) {
    const float old = value_;
    set_value_without_notify(v);
    if (value_ != old) on_value_changed.invoke(OpArg(value_));
}

float Slider::normalized_value() const {
    if (max_value == min_value) return 0.0f;
    // Works for a reversed range too: from 10 to 0, a value of 2 gives -8 / -10 = 0.8.
    return clamp01((value_ - min_value) / (max_value - min_value));
}

void Slider::pointer_drag(const Vec2& pixels) {
    if (!usable()) return;
    const UiElement* e = game_object().get_component<UiElement>();
    if (!e) return;
    const UiRect r = e->screen_rect();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.size.x > 0 ? (pixels.x - r.min.x) / r.size.x : 0.0f;
            break;
        case SliderDirection::RightToLeft:
            t = r.size.x > 0 ? 1.0f - (pixels.x - r.min.x) / r.size.x : 0.0f;
            break;
        case SliderDirection::BottomToTop:
            t = r.size.y > 0 ? (pixels.y - r.min.y) / r.size.y : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = r.size.y > 0 ? 1.0f - (pixels.y - r.min.y) / r.size.y : 0.0f;
            break;
    }
    // A pointer outside the rect gives t below 0 or above 1, which this call clamps.
    set_normalized_value(t);
}

void Slider::refresh_fill() {
    if (Image* img = fill.get()) img->set_fill_amount(normalized_value());
}

}  // namespace vc
