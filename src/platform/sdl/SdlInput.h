#pragma once
// Internal to the SDL back end: turns SDL keyboard, mouse, touch and game-controller events
// into vc::Input through the player's bindings and the on-screen touch controls. Includes SDL;
// only SdlWindow.cpp uses it.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Settings.h"

namespace vc {
class Input;
class TouchControls;
}  // namespace vc

namespace vc::sdl {

class SdlInput {
public:
    explicit SdlInput(const Settings& settings) : settings_(settings) {}
    ~SdlInput();

    // One event; `touch` may be null (no scene). Window size in pixels.
    void handle(const SDL_Event& e, TouchControls* touch, int w, int h);
    // Writes this frame's state into `input`.
    void apply(Input& input, TouchControls* touch, int w, int h);
    void release_all(TouchControls* touch);

    // Mouse look on a desktop: a left click into the game view (not on an on-screen control, and
    // where `may_lock` agrees: not on the game's own buttons) locks the cursor and is used up by
    // it; while locked every mouse move looks around. Escape (used up as well) or a loss of focus
    // releases it. The window turns the lock into SDL's relative mouse mode. A press where
    // `may_lock` refuses is for the game's buttons only: it presses no binding ("mouse left" is
    // not Fire then) and starts no look drag while it is held.
    using LockFilter = std::function<bool(const Vec2& pixels_from_bottom_left)>;
    void set_lock_filter(LockFilter may_lock) { may_lock_ = std::move(may_lock); }
    bool locked() const { return locked_; }
    void set_locked(bool locked) { locked_ = locked; }

    // Lower-case key name of an SDL key, as the bindings write it ("left shift", "a", "f11").
    static std::string key_name(SDL_Keycode key);
    // Whether a bindings source is one SDL can produce.
    static bool known_source(const std::string& source);

private:
    bool any_held(const std::vector<std::string>& sources) const;
    bool any_tapped(const std::vector<std::string>& sources) const;
    float pad_axis(SDL_GameControllerAxis axis) const;

    const Settings& settings_;
    std::set<std::string> held_;          // sources held now ("w", "mouse left", "pad a")
    std::set<std::string> tapped_;        // sources that went down since the last apply
    std::set<std::string> raw_keys_fed_;  // raw key names last written to Input
    Vec2 mouse_pos_{0.0f};                // window pixels, top-left
    bool mouse_down_ = false;
    bool pointer_went_down_ = false;  // a press arrived since the last apply
    bool mouse_on_controls_ = false;
    Vec2 mouse_delta_{0.0f};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<int, Vec2> fingers_;  // touches down now, by finger, window pixels
    // Where the UI's pointer finger lifted: a tap's release is there, not at the mouse, until the
    // mouse moves or clicks again.
    Vec2 lifted_at_{0.0f};
    bool pointer_is_touch_ = false;
    bool mouse_look_ = false;  // dragging to look without on-screen controls
    bool locked_ = false;
    LockFilter may_lock_;
};

}  // namespace vc::sdl
