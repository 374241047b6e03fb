/*
 * Forwards touch control painting to the platform and draws a statistics bar from smoothed frame
 * times.
 */
#include "app/Overlay.h"

#include <cstdio>

#include "platform/sdl/UiPainter.h"

namespace app {

void Overlay::draw_touch_controls(vc::sdl::GlRenderer& r, vc::TouchControls& touch, int w, int h) const {
    vc::sdl::paint_touch_controls(r, touch, w, h);
}

void Overlay::draw_stats(vc::sdl::GlRenderer& r, const vc::sdl::FrameStats& s, float dt, int w) {
    // Moves 5 % towards the newest frame time: from 16 ms, a 36 ms frame gives 17. Updated even
    // while hidden, so the figures are settled when shown.
    smoothed_dt_ += (dt - smoothed_dt_) * 0.05f;
    if (!visible) return;
    char line[200];
    std::snprintf(line, sizeof line,
                  "%.0f fps  %.1f ms  %d draws  %lld triangles  %d meshes (%d culled)  %d particles  %d lines",
                  smoothed_dt_ > 0 ? 1.0 / smoothed_dt_ : 0.0, smoothed_dt_ * 1000.0, s.draw_calls, s.triangles,
                  s.meshes_drawn, s.meshes_culled, s.particles, s.lines);
    r.rect(0, 0, static_cast<float>(w), 28, vc::Color{0, 0, 0, 0.5f});
    r.text(line, 8, 4, 20, vc::Color{1, 1, 1, 1});
}

}  // namespace app
