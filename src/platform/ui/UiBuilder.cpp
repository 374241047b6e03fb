/*
 * Builds UI objects in layers: element() and stretched() create a child object with its placement,
 * image() and the label helpers add a graphic to it, and bar() and button() combine those. Each
 * returns a reference to the component a caller is most likely to go on configuring; its object is
 * reached through game_object().
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"

namespace vc {

Canvas& UiBuilder::canvas(Scene& scene, std::string name, int sort_order) {
    GameObject& o = scene.create_object(std::move(name));
    Canvas& c = o.add_component<Canvas>();
    c.sort_order = sort_order;
    return c;
}

// With the pivot defaulting to the anchor, a top-right anchor (1, 1) and position (-10, -10) put
// the element's top-right corner 10 units in from the parent's on both axes.
UiElement& UiBuilder::element(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                              const Vec2& position, std::optional<Vec2> pivot) {
    GameObject& o = parent.scene().create_object(std::move(name), &parent);
    UiElement& e = o.add_component<UiElement>();
    e.set_fixed(anchor, size, position);
    e.pivot = pivot.value_or(anchor);
    return e;
}

UiElement& UiBuilder::stretched(GameObject& parent, std::string name, float inset) {
    GameObject& o = parent.scene().create_object(std::move(name), &parent);
    UiElement& e = o.add_component<UiElement>();
    e.stretch(inset);
    return e;
}

Image& UiBuilder::image(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                        const Vec2& position, const Color& color, std::string sprite) {
    UiElement& e = element(parent, std::move(name), anchor, size, position);
    Image& img = e.game_object().add_component<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

// The fill is a child stretched over the background, so it follows the background's size and
// position. The name is taken by reference because it is used twice, for the background and for
// the "_fill" child.
Image& UiBuilder::bar(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& size,
                      const Vec2& position, const Color& fill, const Color& background) {
    Image& back = image(parent, name, anchor, size, position, background);
    GameObject& f = stretched(back.game_object(), name + "_fill").game_object();
    Image& img = f.add_component<Image>();
    img.color = fill;
    img.type = ImageType::Filled;
    img.fill_method = FillMethod::Horizontal;
    img.raycast_target = false;
    // Returning the fill lets the caller drive its fill amount directly or hand it to a Slider as
    // `fill`; the background is its parent object.
    return img;
}

Label& UiBuilder::label(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                        const Vec2& position, std::string text, float font_size) {
    UiElement& e = element(parent, std::move(name), anchor, size, position);
    Label& l = e.game_object().add_component<Label>();
    l.text = std::move(text);
    l.font_size = font_size;
    return l;
}

// font_size is also the base for percentage tags: at 20, "<size=150%>" gives 30. Markup is parsed
// when the runs are asked for, so the text can still be changed after this returns.
RichLabel& UiBuilder::rich_label(GameObject& parent, std::string name, const Vec2& anchor, const Vec2& size,
                                 const Vec2& position, std::string text, float font_size) {
    UiElement& e = element(parent, std::move(name), anchor, size, position);
    RichLabel& l = e.game_object().add_component<RichLabel>();
    l.text = std::move(text);
    l.font_size = font_size;
    return l;
}

Button& UiBuilder::button(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& size,
                          const Vec2& position, std::string caption, const Color& color) {
    // The image shares the button's object, which is where Selectable::graphic() looks when no
    // target is set, so the tint reaches it without wiring.
    Image& img = image(parent, name, anchor, size, position, color);
    GameObject& o = img.game_object();
    Button& b = o.add_component<Button>();
    if (!caption.empty()) {
        GameObject& text = stretched(o, name + "_text").game_object();
        Label& l = text.add_component<Label>();
        l.text = std::move(caption);
        // Caption text is half the button's height: a button 60 units high gets size 30. It is set
        // once here and does not follow later resizing.
        l.font_size = size.y * 0.5f;
        l.color = Color{0.1f, 0.1f, 0.1f, 1.0f};
    }
    return b;
}

}  // namespace vc
