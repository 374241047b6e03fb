#include "app/Overlay.h"

#include <cstdio>

#include "platform/render/TouchControls.h"

namespace app {

void Overlay::draw_touch_controls(vc::sdl::GlRenderer& r, vc::TouchControls& touch, int w, int h) const {
    if (!touch.enabled) return;
    for (const vc::TouchControl& c : touch.controls()) {
        if (!c.visible) continue;
        const vc::Vec2 p = touch.centre_px(c, w, h);
        const float rad = touch.radius_px(c, w, h);
        const float a = c.held ? 0.55f : 0.3f;
        r.disc(p.x, p.y, rad, vc::Color{0.1f, 0.1f, 0.12f, a * 0.8f});
        r.ring(p.x, p.y, rad, vc::Color{1.0f, 1.0f, 1.0f, a + 0.2f});
        if (c.kind == vc::TouchControlKind::Joystick) {
            const vc::Vec2 k = p + vc::Vec2(c.knob.x, -c.knob.y) * rad * 0.6f;
            r.disc(k.x, k.y, rad * 0.4f, vc::Color{1.0f, 1.0f, 1.0f, a + 0.15f});
        } else {
            float size = std::max(10.0f, rad * 0.42f);
            float tw = r.text_width(c.name, size);
            if (tw > rad * 1.7f) {  // long names shrink to fit the button
                size *= rad * 1.7f / tw;
                tw = rad * 1.7f;
            }
            r.text(c.name, p.x - tw * 0.5f, p.y - size * 0.55f, size, vc::Color{1.0f, 1.0f, 1.0f, 0.9f});
        }
    }
}

void Overlay::draw_stats(vc::sdl::GlRenderer& r, const vc::sdl::FrameStats& s, float dt, int w) {
    smoothed_dt_ += (dt - smoothed_dt_) * 0.05f;
    if (!visible) return;
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %d meshes (%d culled)  %d particles  %d lines",
                  smoothed_dt_ > 0 ? 1.0 / smoothed_dt_ : 0.0, s.meshes_drawn, s.meshes_culled, s.particles, s.lines);
    r.rect(0, 0, static_cast<float>(w), 28, vc::Color{0, 0, 0, 0.5f});
    r.text(line, 8, 4, 20, vc::Color{1, 1, 1, 1});
}

}  // namespace app
