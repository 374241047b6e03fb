/*
 * Owns the SDL window, its OpenGL context and the SdlInput that turns events into input. The calls
 * come in a fixed order: open must succeed before the members that touch the window or the context
 * are used, then a frame runs pump, feed and swap. pump drains the event queue, keeps close,
 * minimise, focus and fullscreen events for the window and passes the rest to SdlInput. feed then
 * lets SdlInput write the frame's state into Input and settles the cursor lock between the two,
 * with cursor_locked in Impl as the last state both agreed on.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>

#include "platform/input/Input.h"
#include "platform/render/Settings.h"
#include "platform/render/TouchControls.h"
#include "platform/sdl/SdlInput.h"

namespace vc::sdl {

// SdlInput keeps a reference to the Settings given here, so those settings must outlive the
// window.
struct SdlWindow::Impl {
    explicit Impl(const Settings& s) : input(s) {}
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
    bool minimised = false;
    bool close = false;
    // The lock state last applied; feed compares it with SdlInput and Input to see which of them
    // changed.
    bool cursor_locked = false;
    bool cursor_visible = true;
    // Set once video has started, so the destructor also shuts SDL down after an open that failed
    // later.
    bool sdl_started = false;
};

SdlWindow::SdlWindow(const Settings& settings) : impl_(std::make_unique<Impl>(settings)) {}

// Context first, then the window it draws to, then SDL itself. After a failed open some of these
// are still null or false and are skipped.
SdlWindow::~SdlWindow() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdl_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool SdlWindow::open(const WindowOptions& o, std::string& error) {
    Impl& d = *impl_;
    // Otherwise SDL also makes mouse events out of touches, and one finger would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Without a display SDL would try every driver (their libraries print lines of their own) and
    // fall back to ones that draw nowhere: a player would get a game running unseen until killed.
    // A driver named in SDL_VIDEODRIVER (a console's, or the offscreen one for tools) is still used.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string no_display =
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless to play "
        "without a window";
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = no_display;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    d.sdl_started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The variables may be set while no display answers; SDL can then settle on a driver that
    // shows nothing, which is refused unless it was asked for by name.
    if (!asked && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error = no_display;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();  // controllers are optional
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No high-DPI back buffer: mouse and touch positions then share the drawable's pixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    // Desktop fullscreen keeps the desktop's resolution, so the real size comes from width() and
    // height(), not from the options.
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!d.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.context);
    // epoxy gives major times ten plus minor and needs a current context, hence its place after
    // MakeCurrent. A 2.1 system gives 21, which is below 33 and is reported as 21 / 10 and 21 %
    // 10, "2.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this system offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // Adaptive vsync first (no stall when a frame is late), then plain vsync.
    if (o.vsync) {
        // A non-zero result means the driver has no adaptive vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void SdlWindow::pump(TouchControls* touch) {
    Impl& d = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                d.close = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        d.minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        d.minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        d.input.release_all(touch);
                        break;  // no stuck keys
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are left out, or holding F11 would flip the mode over and over. The
                // first press ends here and does not reach the bindings.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                      (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    set_fullscreen(!fullscreen());
                    break;
                }
                d.input.handle(e, touch, width(), height());
                break;
            default:
                d.input.handle(e, touch, width(), height());
                break;
        }
    }
}

void SdlWindow::feed(Input& input, TouchControls* touch) {
    Impl& d = *impl_;
    d.input.apply(input, touch, width(), height());
    // The player's lock (a click, Escape, focus lost) is told to the game; a change the game asks
    // for (its cursor helpers) is followed the other way.
    if (d.input.locked() != d.cursor_locked) {
        // This updates d.cursor_locked, which the next line hands to the game; swapping the two
        // would pass on the old state.
        set_cursor_locked(d.input.locked());
        input.set_cursor_locked(d.cursor_locked);
    } else if (input.cursor_locked() != d.cursor_locked) {
        // Reached when the player's side did not change, so in a frame where both changed the
        // player's lock wins.
        set_cursor_locked(input.cursor_locked());
    }
    // The game's cursor helpers hide and show the pointer.
    if (input.cursor_visible() != d.cursor_visible) {
        d.cursor_visible = input.cursor_visible();
        SDL_ShowCursor(d.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlWindow::set_lock_filter(std::function<bool(float x, float y)> may_lock) {
    // An empty function must be passed on as empty: wrapped in the lambda below it would look like
    // a real filter and throw when called.
    if (!may_lock) {
        impl_->input.set_lock_filter({});
        return;
    }
    impl_->input.set_lock_filter([f = std::move(may_lock)](const Vec2& p) { return f(p.x, p.y); });
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// The flag follows the events pump has handled; the window's own flags also cover a change whose
// event is still waiting.
bool SdlWindow::minimised() const {
    return impl_->minimised || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0;
}
bool SdlWindow::close_requested() const {
    return impl_->close;
}
bool SdlWindow::fullscreen() const {
    // The desktop fullscreen flag contains this bit, so the test holds for the mode set_fullscreen
    // uses.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}
void SdlWindow::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Keeps Impl, SdlInput and SDL's mouse mode in step but does not tell Input. If Input still
// disagrees at the next feed, feed sets the lock back to Input's state.
void SdlWindow::set_cursor_locked(bool locked) {
    impl_->cursor_locked = locked;
    impl_->input.set_locked(locked);
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) SDL_ClearError();  // some servers refuse; play on
}

bool SdlWindow::cursor_locked() const {
    return impl_->cursor_locked;
}

std::string SdlWindow::gl_description() const {
    // glGetString gives null when no context is current; "?" then stands in for the text.
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (v ? v : "?") + " (" + (r ? r : "?") + ")";
}

void SdlWindow::set_screen_saver(bool allowed) {
    if (allowed == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool SdlWindow::is_openable_url(const std::string& url) {
    return is_openable_link(url);
}

bool SdlWindow::open_url(const std::string& url) {
    // Checked before SDL sees the text, because SDL_OpenURL hands it to the desktop, which may
    // open more than web pages.
    if (!is_openable_url(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SdlWindow::known_source(const std::string& source) {
    return SdlInput::known_source(source);
}

}  // namespace vc::sdl
