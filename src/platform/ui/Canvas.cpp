/*
 * Turns the window size into a canvas scale and size, and keeps the canvas registered with the
 * scene's UiSystem while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace vc {

Vec2 Canvas::pixel_size() const {
    if (screen_size.x > 0.0f && screen_size.y > 0.0f) return screen_size;
    return reference_resolution;
}

float Canvas::scale_factor() const {
    const Vec2 px = pixel_size();
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f) return 1.0f;
    const float log_w = std::log2(px.x / reference_resolution.x);
    const float log_h = std::log2(px.y / reference_resolution.y);
    const float m = clamp01(match_width_or_height);
    // Blending logs lets opposite ratios cancel: 2560x720 against 1280x720 at match 0.5 gives
    // exp2(1 + (0 - 1) * 0.5), about 1.41.
    const float s = std::exp2(log_w + (log_h - log_w) * m);
    return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

Vec2 Canvas::size() const {
    return pixel_size() / scale_factor();
}

void Canvas::on_enable() {
    scene().system<UiSystem>().add_canvas(*this);
}
void Canvas::on_disable() {
    // Unlike on_enable, this copes with a scene that has no UiSystem.
    if (UiSystem* ui = scene().find_system<UiSystem>()) ui->remove_canvas(*this);
}

}  // namespace vc
