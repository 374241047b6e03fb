/*
 * Turns presses, moves and releases into held buttons, a stick deflection and a look drag that the
 * game polls. A press goes to the game's UI first, then to the nearest free control, then to the
 * look area, and whichever control takes it stores the pointer's id until release. Moves and
 * releases find their target by that id, so several fingers work at once. In both a control and
 * the look area, -2 means that no pointer owns it.
 */
#include "platform/render/TouchControls.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

namespace vc {

TouchControls::TouchControls(Scene& scene) : SceneSystem(scene) {
    // Defaults to the bottom-right corner, hence the negative offsets. In a 1280x720 window, "Run"
    // at (-110, -250) is centred on (1170, 470).
    auto button = [&](const char* name, const char* group, float dx, float dy, float r = 46.0f,
                      Vec2 anchor = {1.0f, 1.0f}) {
        TouchControl c;
        c.name = name;
        c.group = group;
        c.anchor = anchor;
        c.offset = {dx, dy};
        c.radius = r;
        controls_.push_back(c);
    };
    TouchControl stick;
    stick.name = "Joystick";
    stick.group = "foot";
    stick.kind = TouchControlKind::Joystick;
    stick.anchor = {0.0f, 1.0f};
    stick.offset = {170.0f, -170.0f};
    stick.radius = 110.0f;
    controls_.push_back(stick);
    button("Jump", "foot", -110.0f, -110.0f, 60.0f);
    button("Fire", "foot", -250.0f, -100.0f);
    button("Run", "foot", -110.0f, -250.0f);
    button("Fly", "foot", -250.0f, -230.0f, 40.0f);
    button("Football", "foot", -370.0f, -90.0f, 40.0f);
    button("Car", "foot", -110.0f, -370.0f, 40.0f);
    button("Race", "car", -110.0f, -110.0f, 60.0f);
    button("Brake", "car", -260.0f, -100.0f, 55.0f);
    button("Left", "car", 110.0f, -110.0f, 60.0f, {0.0f, 1.0f});
    button("Right", "car", 260.0f, -110.0f, 60.0f, {0.0f, 1.0f});
    // Both groups use the same screen places ("Jump" and "Race" have equal offsets), so just one
    // of them starts visible.
    set_group_visible("car", false);
}

// The pointer leads into a vector, so adding or removing controls through controls() can
// invalidate it. Null when no control has the name.
TouchControl* TouchControls::find(std::string_view name) {
    for (TouchControl& c : controls_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

void TouchControls::set_visible(std::string_view name, bool visible) {
    for (TouchControl& c : controls_) {
        if (c.name != name) continue;
        c.visible = visible;
        // Hiding also lets go. Otherwise the control would come back still held, or stay owned by
        // a finger that was lifted long ago. A finger still down has to press again.
        if (!visible) {
            c.held = false;
            c.pointer = -2;
            c.knob = Vec2(0.0f);
        }
    }
}

void TouchControls::set_group_visible(std::string_view group, bool visible) {
    for (TouchControl& c : controls_) {
        if (c.group == group) set_visible(c.name, visible);
    }
}

float TouchControls::radius_px(const TouchControl& c, int w, int h) const {
    // The smaller ratio keeps circles round and the layout within its reference proportions:
    // 1920x720 gives min(1.5, 1) = 1.
    const float scale = std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
    return c.radius * scale;
}

Vec2 TouchControls::centre_px(const TouchControl& c, int w, int h) const {
    const float scale = std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
    // The anchor follows the real window size and just the offset is scaled, so controls stay by
    // their corner at any aspect ratio.
    return Vec2(c.anchor.x * static_cast<float>(w), c.anchor.y * static_cast<float>(h)) + c.offset * scale;
}

bool TouchControls::pointer_down(int id, const Vec2& pos, int w, int h) {
    if (!enabled) return false;
    // The game's own UI in front (menus, panels, its buttons) gets the touch instead.
    if (const UiSystem* ui = scene().find_system<UiSystem>()) {
        // Pointer positions count y from the top, while the UI is asked with y counted from the
        // bottom.
        if (ui->is_over_ui(Vec2(pos.x, static_cast<float>(h) - pos.y))) return false;
    }
    // Nearest visible control under the pointer; joysticks catch a slightly wider ring.
    TouchControl* best = nullptr;
    float best_d = 1e30f;
    for (TouchControl& c : controls_) {
        // A control that is already owned is skipped, so a second finger cannot take it over from
        // the first.
        if (!c.visible || c.pointer != -2) continue;
        const float r = radius_px(c, w, h) * (c.kind == TouchControlKind::Joystick ? 1.3f : 1.0f);
        const float d = glm::length(pos - centre_px(c, w, h));
        if (d <= r && d < best_d) {
            best = &c;
            best_d = d;
        }
    }
    if (best) {
        best->pointer = id;
        best->held = true;
        // Deflects the stick at once from where it was touched, without waiting for the first
        // move. It must follow the assignment of pointer, by which pointer_move finds the stick.
        if (best->kind == TouchControlKind::Joystick) pointer_move(id, pos, w, h);
        return true;
    }
    // One look drag at a time, starting in the right 65% of the window: beyond x = 448 at a width
    // of 1280. Once begun, it may wander anywhere.
    if (look_pointer_ == -2 && pos.x > static_cast<float>(w) * 0.35f) {
        look_pointer_ = id;
        look_last_ = pos;
        return true;
    }
    return false;
}

void TouchControls::pointer_move(int id, const Vec2& pos, int w, int h) {
    for (TouchControl& c : controls_) {
        // Buttons ignore moves, so one stays held when the finger slides off it, until the pointer
        // goes up.
        if (c.pointer != id || c.kind != TouchControlKind::Joystick) continue;
        // The floor of one pixel avoids dividing by zero in a tiny window.
        const float r = std::max(radius_px(c, w, h), 1.0f);
        Vec2 d = (pos - centre_px(c, w, h)) / r;
        // Beyond the rim just the direction counts, so diagonals are no stronger than straight
        // pushes. With radius 110, a finger 55 pixels to the right gives (0.5, 0), and one 220
        // pixels above gives (0, 1).
        if (glm::length(d) > 1.0f) d = glm::normalize(d);
        c.knob = Vec2(d.x, -d.y);  // screen y grows downwards; the stick's up is +Vertical
    }
    if (id == look_pointer_) {
        // Adds up, since several moves can arrive between two reads.
        look_delta_ += Vec2(pos.x - look_last_.x, look_last_.y - pos.y);  // up is +Mouse Y
        look_last_ = pos;
    }
}

void TouchControls::pointer_up(int id) {
    for (TouchControl& c : controls_) {
        if (c.pointer != id) continue;
        c.pointer = -2;
        c.held = false;
        c.knob = Vec2(0.0f);
    }
    // The drag gathered so far is kept for the next take_look_delta(), so a quick flick is not
    // lost; release_all() discards it.
    if (id == look_pointer_) look_pointer_ = -2;
}

void TouchControls::release_all() {
    for (TouchControl& c : controls_) {
        c.pointer = -2;
        c.held = false;
        c.knob = Vec2(0.0f);
    }
    look_pointer_ = -2;
    look_delta_ = Vec2(0.0f);
}

bool TouchControls::button_held(std::string_view name) const {
    for (const TouchControl& c : controls_) {
        if (c.name == name && c.visible && c.held && c.kind == TouchControlKind::Button) return true;
    }
    return false;
}

bool TouchControls::key_held(std::string_view key) const {
    for (const TouchControl& c : controls_) {
        // The empty check stops a query for an empty key from matching the buttons that have no
        // extra key.
        if (!c.also_key.empty() && c.also_key == key && c.visible && c.held && c.kind == TouchControlKind::Button)
            return true;
    }
    return false;
}

Vec2 TouchControls::stick() const {
    for (const TouchControl& c : controls_) {
        if (c.kind == TouchControlKind::Joystick && c.visible && c.held) return c.knob;
    }
    return Vec2(0.0f);
}

// Reading empties the total, so one reader per frame should call this and share the result; a
// second call gets zero.
Vec2 TouchControls::take_look_delta() {
    const Vec2 d = look_delta_;
    look_delta_ = Vec2(0.0f);
    return d;
}

}  // namespace vc
