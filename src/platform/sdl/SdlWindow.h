#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context (through libepoxy): opening,
// vsync, resizing, the fullscreen toggle (F11 or Alt+Enter), minimising (the caller stops game
// time), and the event pump that feeds keyboard, mouse, touch and game controllers into
// vc::Input. SDL and GL stay behind the pimpl.
#include <functional>
#include <memory>
#include <string>

namespace vc {
class Input;
class Settings;
class TouchControls;
}  // namespace vc

namespace vc::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Vigil City";
};

class SdlWindow {
public:
    explicit SdlWindow(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with `error` filled when SDL, the window or the GL context cannot be made.
    bool open(const WindowOptions& options, std::string& error);

    // Handles every waiting event; input goes to the devices layer and the touch controls.
    void pump(TouchControls* touch);
    // Writes the frame's input state.
    void feed(Input& input, TouchControls* touch);
    void swap();

    int width() const;  // drawable pixels
    int height() const;
    bool minimised() const;
    bool close_requested() const;
    bool fullscreen() const;
    void set_fullscreen(bool on);
    void set_cursor_locked(bool locked);
    bool cursor_locked() const;
    // Mouse look: a left click into the game view locks the cursor (Escape or focus loss releases
    // it) unless `may_lock` says the click is for something at (x, y), pixels from the bottom left;
    // such a click, with any mouse button, then reaches none of the game's bindings.
    void set_lock_filter(std::function<bool(float x, float y)> may_lock);
    // "OpenGL 3.3 (Mesa llvmpipe ...)"
    std::string gl_description() const;
    // Lets the screen blank (false keeps it awake while playing).
    void set_screen_saver(bool allowed);
    // Opens a web or mail link in the user's browser. Other kinds of link (files, programs) are
    // refused, since the text comes from game data. Returns whether it was handed on.
    static bool open_url(const std::string& url);
    static bool is_openable_url(const std::string& url);
    // Whether a bindings source names a key or button SDL knows.
    static bool known_source(const std::string& source);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vc::sdl
