/*
 * Computes where elements sit by walking up to the nearest canvas and composing frames on the way
 * back down. Each frame holds an unscaled size, an origin and the accumulated scale; rect() turns
 * it into canvas units and screen_rect() into pixels. Nothing is cached here, so a changed anchor
 * or scale shows in the next query, at the cost of a walk per call.
 */
#include "platform/ui/UiElement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace vc {

UiRect UiFrame::rect() const {
    const Vec2 scaled = size * scale;
    // A negative scale mirrors the element; its rect still spans the same area.
    const Vec2 a = origin;
    // With origin 100, size 50 and scale -1 the far corner is at 50, so the rect starts at 50 and
    // is 50 wide.
    const Vec2 b = origin + scaled;
    return UiRect{glm::min(a, b), glm::abs(scaled)};
}

void UiElement::set_fixed(const Vec2& anchor, const Vec2& size, const Vec2& position) {
    anchor_min = anchor_max = anchor;
    size_delta = size;
    anchored_position = position;
}

void UiElement::stretch(float inset) {
    anchor_min = Vec2{0.0f};
    anchor_max = Vec2{1.0f};
    pivot = Vec2{0.5f};
    anchored_position = Vec2{0.0f};
    // The inset is taken off both sides: an inset of 10 in a parent 800 wide gives 800 - 20 = 780,
    // centred, so it starts at 10.
    size_delta = Vec2{-2.0f * inset};
}

Vec2 UiElement::scale() const {
    const Vec3 s = transform().local_scale();
    return Vec2{s.x, s.y};
}

void UiElement::set_scale(const Vec2& s) {
    const Vec3 old = transform().local_scale();
    transform().set_local_scale(Vec3{s.x, s.y, old.z});
}

// The pivot is placed first and the origin worked back from it, so scaling leaves the pivot still.
// In an unscaled 800x600 parent at the origin, anchors and pivot (1, 1), size 100x50 and position
// (-10, -10) put the pivot at (790, 590) and the origin at (690, 540); at scale 2 the origin moves
// to (590, 490).
UiFrame UiElement::frame_in(const UiFrame& parent) const {
    const Vec2 a0 = anchor_min * parent.size;
    const Vec2 a1 = anchor_max * parent.size;
    UiFrame f;
    f.size = (a1 - a0) + size_delta;
    const Vec2 pivot_local = a0 + (a1 - a0) * pivot + anchored_position;
    f.scale = parent.scale * scale();
    const Vec2 pivot_canvas = parent.origin + parent.scale * pivot_local;
    f.origin = pivot_canvas - f.scale * f.size * pivot;
    return f;
}

namespace {

// The frame that the children of `object` are laid out in.
UiFrame frame_of_object(const GameObject& object) {
    // A canvas ends the walk and starts a fresh frame, even if its object has ancestors or a
    // UiElement of its own.
    if (const Canvas* c = object.get_component<Canvas>()) return UiFrame{Vec2{0.0f}, Vec2{1.0f}, c->size()};
    const Transform* parent = object.transform().parent();
    // Plain objects pass their parent's frame through.
    UiFrame parent_frame;
    if (parent) {
        parent_frame = frame_of_object(parent->game_object());
    } else {
        // Not under a canvas: lay out against the default reference resolution so values stay sane.
        parent_frame = UiFrame{Vec2{0.0f}, Vec2{1.0f}, kReferenceResolution};
    }
    if (const UiElement* e = object.get_component<UiElement>()) return e->frame_in(parent_frame);
    return parent_frame;
}

}  // namespace

UiFrame UiElement::frame() const {
    return frame_of_object(game_object());
}

UiRect UiElement::screen_rect() const {
    UiRect r = canvas_rect();
    const Canvas* c = canvas();
    const float s = c ? c->scale_factor() : 1.0f;
    return UiRect{r.min * s, r.size * s};
}

Canvas* UiElement::canvas() const {
    return game_object().get_component_in_parent<Canvas>();
}

UiElement* UiElement::parent_element() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // The canvas is tested first, so an element on the canvas object itself is not returned.
        if (t->game_object().get_component<Canvas>()) return nullptr;
        if (UiElement* e = t->game_object().get_component<UiElement>()) return e;
    }
    return nullptr;
}

}  // namespace vc
