#pragma once
// The touch-input layer: named buttons, named keys and named axes as game code reads them.
// Devices (keyboard, mouse, game controller, touch, on-screen controls) and tests feed it with
// the set_* calls before a frame; "pressed" and "released" hold for the frame that follows the
// change and are cleared by end_frame. Standard axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y".
// A recorder, when one is attached, hears every change made between frames (what the devices
// feed); writes the game makes during a frame (scripted players) are its own and are not recorded.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"

namespace vc {

class InputRecorder;

class Input {
public:
    // Buttons (on-screen and bound): "Run", "Jump", "Fire", ...
    bool button(std::string_view name) const;           // held
    bool button_pressed(std::string_view name) const;   // went down this frame
    bool button_released(std::string_view name) const;  // went up this frame
    void set_button(std::string_view name, bool held);

    // Keys by name ("space", "c", "tab", "escape", "w", ...).
    bool key(std::string_view name) const;
    bool key_pressed(std::string_view name) const;
    bool key_released(std::string_view name) const;
    void set_key(std::string_view name, bool held);

    float axis(std::string_view name) const;
    void set_axis(std::string_view name, float value);

    // Pointer (mouse or first touch), in pixels from the bottom-left of the screen.
    Vec2 pointer_position() const { return pointer_; }
    bool pointer_down() const { return pointer_down_; }
    bool pointer_pressed() const { return pointer_pressed_; }
    bool pointer_released() const { return pointer_released_; }
    void set_pointer(const Vec2& position, bool down);

    bool cursor_locked() const { return cursor_locked_; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor_locked(bool locked);
    void set_cursor_visible(bool visible) { cursor_visible_ = visible; }

    // For scripted players that run inside a frame, after the components that read the input: the
    // change is made when the next frame begins, after the devices have fed it, so that frame sees
    // it (a press included) from its start, as it sees a device's change. Being the game's own, it
    // is not recorded.
    void set_button_next_frame(std::string_view name, bool held);
    void set_axis_next_frame(std::string_view name, float value);
    // The engine's frame begins: until end_frame, writes are the game's own. The changes queued
    // for this frame are made.
    void begin_frame();

    // Clears this frame's pressed/released edges. Axes named "Mouse X"/"Mouse Y" are deltas and reset too.
    void end_frame();
    // Releases everything (focus lost, scene change by a test).
    void clear();

    // Null detaches. The recorder must outlive its attachment.
    void set_recorder(InputRecorder* recorder) { recorder_ = recorder; }

private:
    struct State {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    // Whether the write changed anything.
    static bool set_state(std::unordered_map<std::string, State>& map, std::string_view name, bool held);
    InputRecorder* recording() const { return in_frame_ ? nullptr : recorder_; }
    static const State* find(const std::unordered_map<std::string, State>& map, std::string_view name);

    std::unordered_map<std::string, State> buttons_;
    std::unordered_map<std::string, State> keys_;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, bool> next_buttons_;
    std::unordered_map<std::string, float> next_axes_;
    Vec2 pointer_{0.0f};
    bool pointer_down_ = false;
    bool pointer_pressed_ = false;
    bool pointer_released_ = false;
    bool cursor_locked_ = false;
    bool cursor_visible_ = true;
    bool in_frame_ = false;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace vc
