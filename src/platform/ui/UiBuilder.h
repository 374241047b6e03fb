#pragma once
// Shorthands for content code that lays out screens: each makes a child object with a UI element
// (and its graphic or control) under `parent`. Positions and sizes are in canvas units. The pivot
// defaults to the anchor, so an element anchored at a corner sits inside that corner and
// `position` is its offset from it.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace vc {

class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class RichLabel;
class Scene;
class UiElement;

namespace ui_anchor {
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
}  // namespace ui_anchor

class UiBuilder {
public:
    static Canvas& canvas(Scene& scene, std::string name = "Canvas", int sort_order = 0);
    static UiElement& element(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                              const Vec2& position = Vec2{0.0f}, std::optional<Vec2> pivot = std::nullopt);
    // Fills the parent, less `inset` on each side (a full-screen panel).
    static UiElement& stretched(GameObject& parent, std::string name, float inset = 0.0f);
    static Image& image(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                        const Vec2& position, const Color& color, std::string sprite = {});
    // A bar: a background image with a horizontally filled image over it; returns the fill.
    static Image& bar(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& size,
                      const Vec2& position, const Color& fill, const Color& background);
    static Label& label(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                        const Vec2& position, std::string text, float font_size);
    static RichLabel& rich_label(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                                 const Vec2& position, std::string text, float font_size);
    // A button with an image and, when `caption` is not empty, a centred label child.
    static Button& button(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& size,
                          const Vec2& position, std::string caption, const Color& color = Color{});
};

}  // namespace vc
