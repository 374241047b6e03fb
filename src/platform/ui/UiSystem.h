#pragma once
// The scene's UI service. Each frame (after every component's update, so handlers see this
// frame's state) it passes the pointer to the controls: a press goes to the topmost usable
// control under it, and a release over that same control clicks it. It also builds the draw
// list the renderer reads. Canvases register themselves while live; elements are found by
// walking each canvas's object tree in order, so later siblings are drawn over earlier ones and
// later canvases (by sort_order, then by registration) over earlier canvases.
//
// Hit rule: the topmost live element under the point that is either part of a control (the
// control's own object or a child of it, such as its caption) or a graphic with raycast_target
// decides. A usable control takes the touch; a graphic that belongs to no control (a panel in
// front) swallows it; controls that are not usable are looked through.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Weak.h"
#include "platform/ui/UiDrawItem.h"

namespace vc {

class Canvas;
class Selectable;
class UiElement;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : SceneSystem(scene) {}

    // Window size in pixels, handed to every canvas; zero keeps the canvases' own values.
    void set_screen_size(const Vec2& pixels);
    Vec2 screen_size() const { return screen_size_; }

    // The usable control that a touch at `pixels` would reach; null when none (or a panel blocks).
    Selectable* hit_test(const Vec2& pixels) const;
    // Whether a touch at `pixels` lands on the UI at all (a control or a blocking graphic), so the
    // game can ignore it for camera look and aiming.
    bool is_over_ui(const Vec2& pixels) const;
    // The control held down by the pointer now, if any.
    Selectable* pressed() const { return pressed_.get(); }

    // Back-to-front list of what to draw this frame.
    std::vector<UiDrawItem> draw_list() const;
    // Visits every live element in draw order with its frame in canvas units and its canvas.
    void for_each_element(const std::function<void(UiElement&, const UiFrame&, const Canvas&)>& visit) const;

    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    std::vector<Canvas*> canvases() const;  // in draw order

    void update(float dt) override;

private:
    struct Hit {
        Selectable* control = nullptr;
        bool blocked = false;
    };
    Hit pick(const Vec2& pixels) const;
    void apply_screen_size() const;

    std::vector<Weak<Canvas>> canvases_;
    Weak<Selectable> pressed_;
    Vec2 screen_size_{0.0f};
};

}  // namespace vc
