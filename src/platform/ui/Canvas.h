#pragma once
// The root of a screen layout. UI elements below this object are laid out in canvas units: the
// designers' layout is made for `reference_resolution` (the phone layout) and scaled to the
// window, so one canvas unit is `scale_factor()` pixels. Screen pixels count from the bottom-left.
// The windowed game tells the scene's UiSystem the window size each frame; tests set it directly.
// The canvas draws nothing itself: UiSystem walks the tree and hands the renderer a draw list.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

// The layout size the designers work in (a landscape phone screen).
inline constexpr Vec2 kReferenceResolution{1280.0f, 720.0f};

class Canvas : public Component {
public:
    Vec2 reference_resolution = kReferenceResolution;
    // 0 scales with the width, 1 with the height, values between blend the two (in log space).
    float match_width_or_height = 0.5f;
    // Window size in pixels; zero means "the reference resolution" (scale 1).
    Vec2 screen_size{0.0f};
    // Canvases with a higher order are drawn later, so they sit on top and are hit first.
    int sort_order = 0;

    Vec2 pixel_size() const;
    // Pixels per canvas unit.
    float scale_factor() const;
    // The canvas's own size in canvas units.
    Vec2 size() const;
    Vec2 screen_to_canvas(const Vec2& pixels) const { return pixels / scale_factor(); }
    Vec2 canvas_to_screen(const Vec2& units) const { return units * scale_factor(); }

    void on_enable() override;
    void on_disable() override;
};

}  // namespace vc
