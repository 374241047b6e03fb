#pragma once
// Placement of a UI element inside its parent element (or its canvas), in canvas units:
// anchors are fractions of the parent's rect, the pivot a fraction of the element's own rect,
// `anchored_position` the pivot's offset from the anchor point and `size_delta` the size beyond
// the anchors' span (the size itself when both anchors are the same point). The element's scale is
// its object's local scale (x, y), applied about the pivot and inherited by the children, so
// scaling an object to 0 hides a panel and everything in it. Plain objects between two elements
// are skipped; an element with no canvas above it has no place on screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class Canvas;

// An axis-aligned rectangle: `min` is the bottom-left corner.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(const Vec2& p) const {
        return size.x > 0.0f && size.y > 0.0f && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
               p.y <= min.y + size.y;
    }
};

// Where an element's own rect sits in canvas units: its unscaled size, the position of its
// bottom-left corner and the scale accumulated from the canvas down.
struct UiFrame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 size{0.0f};
    UiRect rect() const;  // the scaled rect in canvas units
};

class UiElement : public Component {
public:
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchored_position{0.0f};
    Vec2 size_delta{100.0f, 100.0f};

    // Anchors at one point with a fixed size (the usual button or label).
    void set_fixed(const Vec2& anchor, const Vec2& size, const Vec2& position = Vec2{0.0f});
    // Anchors at the parent's corners: the element fills its parent, less `inset` on each side.
    void stretch(float inset = 0.0f);

    Vec2 scale() const;
    void set_scale(const Vec2& s);

    // The frame of this element given its parent's frame.
    UiFrame frame_in(const UiFrame& parent) const;
    // Its frame from the canvas down, and the rect on the canvas and on the screen (pixels).
    UiFrame frame() const;
    UiRect canvas_rect() const { return frame().rect(); }
    UiRect screen_rect() const;
    // The unscaled size in canvas units.
    Vec2 size() const { return frame().size; }

    // The nearest canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;
    // The nearest element above this object below the canvas; null when the parent is the canvas.
    UiElement* parent_element() const;
};

}  // namespace vc
