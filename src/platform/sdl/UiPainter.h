#pragma once
// Draws the scene's UI draw list (images with fills, plain and rich texts) through the
// GlRenderer's 2D layer, over the 3D picture. The draw list is already in window pixels (from
// the bottom-left, scaled from each canvas's reference resolution). The shape and alignment
// helpers are pure so tests can check them without a window.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawItem.h"

namespace vc {
class RenderSystem;
class TouchControls;
}  // namespace vc

namespace vc::sdl {

class GlRenderer;

// The visible part of an image as a polygon in the unit square (0,0 bottom-left to 1,1),
// fanned from its first point. Empty when nothing shows.
std::vector<Vec2> fill_polygon(ImageType type, FillMethod method, int origin, float amount);

// Bottom-left corner of a block of `size` placed in `rect` by `alignment` (all from the bottom-left).
Vec2 align_block(const UiRect& rect, TextAlign alignment, const Vec2& size);

// Paints every item in order. `textures` resolves sprite names (may be null: plain rects).
void paint_ui(GlRenderer& r, const std::vector<UiDrawItem>& items, RenderSystem* textures, int width, int height);

// Paints the visible on-screen controls (nothing while they are off): every disc, ring and knob
// first, then every label, so the whole set costs two draws.
void paint_touch_controls(GlRenderer& r, TouchControls& touch, int width, int height);

}  // namespace vc::sdl
