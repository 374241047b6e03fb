/*
 * Turns the live canvases into pointer calls on controls and a back-to-front draw list, both
 * through one tree walk. canvases() gives the order, for_each_element() starts visit_tree() on
 * each canvas, and pick() and draw_list() are its visitors, so what is painted last is also hit
 * first. Frames are in canvas units, and both visitors multiply by the canvas's scale factor to
 * reach pixels. Between frames the system keeps weak references to the canvases and the held
 * control, plus the screen size.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"

namespace vc {

namespace {

// Depth first, parent before children: each object's frame becomes the parent frame of its
// children. An object without a UiElement passes its parent's frame through, and a disabled
// element is not visited but still places its children. An inactive object ends its whole branch.
void visit_tree(GameObject& object, const UiFrame& parent, const Canvas& canvas, bool is_root,
                const std::function<void(UiElement&, const UiFrame&, const Canvas&)>& visit) {
    if (!object.active_in_hierarchy()) return;
    UiFrame frame = parent;
    if (!is_root) {
        if (object.get_component<Canvas>()) return;  // a nested canvas is drawn on its own
        if (UiElement* e = object.get_component<UiElement>()) {
            frame = e->frame_in(parent);
            if (e->is_active_and_enabled()) visit(*e, frame, canvas);
        }
    } else if (UiElement* e = object.get_component<UiElement>()) {
        // The root's own element gets the canvas frame as it is; frame_in() is applied only below
        // the root.
        if (e->is_active_and_enabled()) visit(*e, frame, canvas);
    }
    // Iterates over a copy of the list, so a visitor that adds or removes children does not
    // disturb the loop.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) visit_tree(child->game_object(), frame, canvas, false, visit);
}

Color multiply(const Color& a, const Color& b) {
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The control that owns this element: on its object or on an object above it below the canvas.
Selectable* owning_control(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        GameObject& o = t->game_object();
        if (Selectable* s = o.get_component<Selectable>()) return s;
        // Tested after the control, so a Selectable on the canvas object itself still counts as
        // the owner.
        if (o.get_component<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UiSystem::set_screen_size(const Vec2& pixels) {
    screen_size_ = pixels;
    apply_screen_size();
}

// A size that is zero or negative in either direction counts as unset. update() calls this every
// frame, so a canvas's own screen_size is overwritten while a size is set.
void UiSystem::apply_screen_size() const {
    if (screen_size_.x <= 0.0f || screen_size_.y <= 0.0f) return;
    for (const Weak<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.get()) canvas->screen_size = screen_size_;
    }
}

void UiSystem::add_canvas(Canvas& canvas) {
    for (const Weak<Canvas>& c : canvases_) {
        // Adding a canvas again keeps its first place, which decides the order among equal
        // sort_order values.
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
    if (screen_size_.x > 0.0f && screen_size_.y > 0.0f) canvas.screen_size = screen_size_;
}

void UiSystem::remove_canvas(Canvas& canvas) {
    // Also drops entries whose canvas is already gone.
    std::erase_if(canvases_, [&](const Weak<Canvas>& c) { return c.get() == &canvas || !c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const Weak<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.get(); canvas && canvas->is_active_and_enabled()) out.push_back(canvas);
    }
    // The sort must be stable to keep registration order on ties: A, B, C with orders 1, 0, 1 come
    // out as B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

void UiSystem::for_each_element(const std::function<void(UiElement&, const UiFrame&, const Canvas&)>& visit) const {
    for (Canvas* canvas : canvases()) {
        const UiFrame root{Vec2{0.0f}, Vec2{1.0f}, canvas->size()};
        visit_tree(canvas->game_object(), root, *canvas, true, visit);
    }
}

UiSystem::Hit UiSystem::pick(const Vec2& pixels) const {
    // Walk in draw order and keep the last (topmost) element that decides.
    Hit hit;
    for_each_element([&](UiElement& e, const UiFrame& frame, const Canvas& canvas) {
        const UiRect r = frame.rect();
        const float s = canvas.scale_factor();
        // With scale factor 2, a rect at (10, 10) of size (50, 20) covers pixels 20 to 120 across
        // and 20 to 60 down.
        if (!UiRect{r.min * s, r.size * s}.contains(pixels)) return;
        GameObject& o = e.game_object();
        if (Selectable* control = owning_control(o)) {
            // A usable control replaces whatever lay behind it, a blocking panel included; an
            // unusable one leaves the earlier hit standing.
            if (control->usable()) hit = Hit{control, false};
            return;  // a control that cannot be used is looked through
        }
        for (const Graphic* g : o.get_components<Graphic>()) {
            // Replaces the whole Hit, so a control found behind this graphic is forgotten.
            if (g->is_active_and_enabled() && g->raycast_target) hit = Hit{nullptr, true};
        }
    });
    return hit;
}

Selectable* UiSystem::hit_test(const Vec2& pixels) const {
    return pick(pixels).control;
}

bool UiSystem::is_over_ui(const Vec2& pixels) const {
    const Hit h = pick(pixels);
    return h.control || h.blocked;
}

void UiSystem::update(float /*dt*/) {
    apply_screen_size();
    const Input& in = scene().engine().input();
    const Vec2 p = in.pointer_position();
    if (in.pointer_pressed()) {
        // A press that arrives while another control is still held ends that hold without a click.
        if (Selectable* old = pressed_.get()) old->pressed_ = false;
        pressed_.reset(hit_test(p));
        if (Selectable* s = pressed_.get()) {
            s->pressed_ = true;
            s->pointer_down(p);
        }
    }
    // Read again through the weak reference, because pointer_down() runs control code that may
    // have destroyed the control.
    Selectable* s = pressed_.get();
    if (s && !s->usable()) {
        // Switched off or made unusable while held: the press is dropped.
        s->pressed_ = false;
        pressed_.reset();
        s = nullptr;
    }
    // The frame of the press sends only pointer_down(); dragging starts on the next one.
    if (s && in.pointer_down() && !in.pointer_pressed()) s->pointer_drag(p);
    // The second test also ends a hold whose release was not reported. A press and release within
    // one frame reach this point together and still click.
    if (s && (in.pointer_released() || !in.pointer_down())) {
        // The hold is cleared before the click, so code run by pointer_click() sees no pressed
        // control.
        s->pressed_ = false;
        pressed_.reset();
        if (hit_test(p) == s) s->pointer_click();
    }
}

std::vector<UiDrawItem> UiSystem::draw_list() const {
    std::vector<UiDrawItem> out;
    for_each_element([&](UiElement& e, const UiFrame& frame, const Canvas& canvas) {
        GameObject& o = e.game_object();
        const float s = canvas.scale_factor();
        const UiRect r = frame.rect();
        const UiRect px{r.min * s, r.size * s};
        // Drops only this element's graphics; its children are still walked and may have a size of
        // their own.
        if (px.size.x <= 0.0f || px.size.y <= 0.0f) return;
        Selectable* control = owning_control(o);
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->is_active_and_enabled()) continue;
            // A control tints only its target graphic (its own image, or a child named as target).
            const Color tint =
                control && control->is_active_and_enabled() && control->graphic() == g ? control->tint() : Color{};
            UiDrawItem item;
            item.rect = px;
            item.color = multiply(g->color, tint);
            item.source = g;
            if (auto* img = dynamic_cast<const Image*>(g)) {
                item.kind = UiDrawItem::Kind::Image;
                item.sprite = img->sprite;
                item.image_type = img->type;
                item.fill_method = img->fill_method;
                item.fill_origin = img->fill_origin;
                // The fill amount counts only for Filled images: at 0 such an image is left out,
                // while other types are drawn in full whatever their fill amount.
                item.fill_amount = img->type == ImageType::Filled ? img->fill_amount() : 1.0f;
                item.preserve_aspect = img->preserve_aspect;
                if (item.fill_amount <= 0.0f) continue;
            } else if (auto* label = dynamic_cast<const Label*>(g)) {
                item.kind = UiDrawItem::Kind::Text;
                // The absolute value keeps text size positive in a mirrored frame: scale factor 2
                // and frame scale -0.5 leave a run of size 20 at 20.
                const float text_scale = s * std::abs(frame.scale.y);
                // Each run is a copy, so scaling and tinting do not build up in the label from
                // frame to frame.
                for (TextRun run : label->runs()) {
                    run.size *= text_scale;
                    run.color = multiply(run.color, tint);
                    item.runs.push_back(std::move(run));
                }
                if (item.runs.empty()) continue;
                item.alignment = label->alignment;
                item.font = label->font;
            } else {
                // Other kinds of Graphic produce no draw item, yet pick() still lets them block
                // touches.
                continue;
            }
            out.push_back(std::move(item));
        }
    });
    return out;
}

}  // namespace vc
