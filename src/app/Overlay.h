#pragma once
// What the windowed game draws over the scene itself: the on-screen touch controls and, on F3,
// a line of frame statistics.
#include "platform/sdl/GlRenderer.h"

namespace vc {
class TouchControls;
}

namespace app {

class Overlay {
public:
    bool visible = false;  // the statistics line
    void draw_touch_controls(vc::sdl::GlRenderer& r, vc::TouchControls& touch, int w, int h) const;
    void draw_stats(vc::sdl::GlRenderer& r, const vc::sdl::FrameStats& stats, float dt, int w);

private:
    float smoothed_dt_ = 1.0f / 60.0f;
};

}  // namespace app
