#pragma once
// The on-screen controls of a phone: a movement joystick (bottom-left), a look drag area (the
// rest of the screen) and round buttons (bottom-right) that feed the same named buttons and axes
// as the keyboard, mouse and game controllers. Works with touches and with mouse clicks (pointer
// id kMouse). Laid out on a 1280x720 reference screen and scaled to the window. One per scene;
// game code may show or hide controls or whole groups ("foot", "car") as its mode changes.
// No window needed: the window forwards pointer events, tests call the same functions.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace vc {

enum class TouchControlKind { Button, Joystick };

struct TouchControl {
    std::string name;      // the Input button it holds (buttons)
    std::string group;     // "foot", "car", ...
    std::string also_key;  // a key it holds as well, if any (a phone has no keyboard)
    TouchControlKind kind = TouchControlKind::Button;
    Vec2 anchor{1.0f, 1.0f};  // fraction of the screen, from the top-left
    Vec2 offset{0.0f};        // reference pixels from the anchor
    float radius = 48.0f;     // reference pixels
    bool visible = true;
    // Drawn with a bright ring: a tutorial points at this control.
    bool highlighted = false;
    // State.
    bool held = false;
    int pointer = -2;  // the pointer holding it; -2: none
    Vec2 knob{0.0f};   // joystick deflection, -1..1, y up
};

class TouchControls : public SceneSystem {
public:
    static constexpr int kMouse = -1;
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    explicit TouchControls(Scene& scene);

    bool enabled = true;

    std::vector<TouchControl>& controls() { return controls_; }
    TouchControl* find(std::string_view name);
    void set_visible(std::string_view name, bool visible);
    void set_group_visible(std::string_view group, bool visible);

    // Pointer events in window pixels from the top-left. Returns whether the controls took the press.
    bool pointer_down(int id, const Vec2& pos, int screen_w, int screen_h);
    void pointer_move(int id, const Vec2& pos, int screen_w, int screen_h);
    void pointer_up(int id);
    void release_all();

    // What the controls feed this frame: held buttons, the stick and the look drag in pixels
    // since the last call (which resets it).
    bool button_held(std::string_view name) const;
    bool key_held(std::string_view key) const;  // a shown button holding `key` as its also_key is held
    Vec2 stick() const;
    Vec2 take_look_delta();
    bool looking() const { return look_pointer_ != -2; }

    // Where a control is drawn, in window pixels (centre, radius).
    Vec2 centre_px(const TouchControl& c, int screen_w, int screen_h) const;
    float radius_px(const TouchControl& c, int screen_w, int screen_h) const;

private:
    std::vector<TouchControl> controls_;
    int look_pointer_ = -2;
    Vec2 look_last_{0.0f};
    Vec2 look_delta_{0.0f};
};

}  // namespace vc
