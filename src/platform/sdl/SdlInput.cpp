#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>

#include "platform/input/Input.h"
#include "platform/render/TouchControls.h"

namespace vc::sdl {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* mouse_source(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "mouse left";
        case SDL_BUTTON_RIGHT:
            return "mouse right";
        case SDL_BUTTON_MIDDLE:
            return "mouse middle";
        default:
            return nullptr;
    }
}

constexpr float kStickDeadZone = 0.2f;
constexpr float kPadLookSpeed = 0.9f;  // "Mouse X/Y" per frame at full right-stick deflection

}  // namespace

SdlInput::~SdlInput() {
    for (auto& [_, pad] : pads_) SDL_GameControllerClose(pad);
}

std::string SdlInput::key_name(SDL_Keycode key) {
    return lower(SDL_GetKeyName(key));
}

bool SdlInput::known_source(const std::string& s) {
    if (s == "mouse left" || s == "mouse right" || s == "mouse middle") return true;
    if (s.rfind("pad ", 0) == 0) {
        const std::string b = s.substr(4);
        if (b == "lefttrigger" || b == "righttrigger") return true;
        if (b == "leftx-" || b == "leftx+") return true;  // the left stick pushed left or right
        return SDL_GameControllerGetButtonFromString(b.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    }
    return SDL_GetKeyFromName(s.c_str()) != SDLK_UNKNOWN;
}

void SdlInput::handle(const SDL_Event& e, TouchControls* touch, int w, int h) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (locked_ && e.key.keysym.sym == SDLK_ESCAPE) {
                locked_ = false;
                break;
            }
            if (!e.key.repeat) {
                held_.insert(key_name(e.key.keysym.sym));
                tapped_.insert(key_name(e.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            held_.erase(key_name(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            pointer_is_touch_ = false;
            mouse_pos_ = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const Vec2 from_bottom(mouse_pos_.x, static_cast<float>(h) - mouse_pos_.y);
            // A press on the game's own UI (where the filter refuses to lock) is for the UI alone:
            // it presses no binding and drives no on-screen control or look drag until released.
            const bool on_ui = down && !locked_ && may_lock_ && !may_lock_(from_bottom);
            if (e.button.button == SDL_BUTTON_LEFT && !(locked_ && down)) {
                mouse_down_ = down;
                if (down && on_ui) {
                    pointer_went_down_ = true;
                    mouse_on_controls_ = false;
                    mouse_look_ = false;
                } else if (down) {
                    pointer_went_down_ = true;
                    // A click on a control presses it and is not also a click of the fire binding.
                    const bool was_looking = touch && touch->looking();
                    mouse_on_controls_ = touch && touch->pointer_down(TouchControls::kMouse, mouse_pos_, w, h);
                    // The controls' look area takes any press on the right; for a mouse that is the view.
                    const bool on_look_area = touch && !was_looking && touch->looking();
                    // Without on-screen controls a drag anywhere looks around, as on a desktop.
                    mouse_look_ = !touch || !touch->enabled;
                    if (!locked_ && (!mouse_on_controls_ || on_look_area)) {
                        // The locking click is used up: no look drag, no press of the fire binding.
                        if (touch) touch->pointer_up(TouchControls::kMouse);
                        mouse_down_ = false;
                        mouse_look_ = false;
                        mouse_on_controls_ = false;
                        locked_ = true;
                        break;
                    }
                } else {
                    if (touch) touch->pointer_up(TouchControls::kMouse);
                    mouse_on_controls_ = false;
                    mouse_look_ = false;
                }
            }
            if (const char* src = mouse_source(e.button.button)) {
                if (down && !on_ui && !(e.button.button == SDL_BUTTON_LEFT && mouse_on_controls_)) {
                    held_.insert(src);
                    tapped_.insert(src);
                }
                if (!down) held_.erase(src);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_pos_ = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            pointer_is_touch_ = false;
            if (locked_ || mouse_look_) {
                mouse_delta_ += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
            } else if (touch && mouse_down_) {
                touch->pointer_move(TouchControls::kMouse, mouse_pos_, w, h);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            const Vec2 p(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (touch) {
                if (e.type == SDL_FINGERDOWN)
                    touch->pointer_down(id, p, w, h);
                else if (e.type == SDL_FINGERMOTION)
                    touch->pointer_move(id, p, w, h);
                else
                    touch->pointer_up(id);
            }
            if (e.type == SDL_FINGERDOWN) pointer_went_down_ = true;
            if (e.type == SDL_FINGERUP) {
                // The last finger off leaves the pointer where it lifted, so a tap releases on
                // the button it pressed.
                if (fingers_.size() == 1 && fingers_.count(id)) lifted_at_ = p;
                fingers_.erase(id);
            } else {
                fingers_[id] = p;
            }
            pointer_is_touch_ = true;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* b =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!b) break;
            const std::string src = std::string("pad ") + b;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                held_.insert(src);
                tapped_.insert(src);
            } else
                held_.erase(src);
            break;
        }
        default:
            break;
    }
}

float SdlInput::pad_axis(SDL_GameControllerAxis axis) const {
    float best = 0.0f;
    for (const auto& [_, pad] : pads_) {
        const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
        if (std::abs(v) > std::abs(best)) best = v;
    }
    if (std::abs(best) < kStickDeadZone) return 0.0f;
    return std::clamp(best, -1.0f, 1.0f);
}

bool SdlInput::any_held(const std::vector<std::string>& sources) const {
    for (const std::string& s : sources) {
        if (held_.count(s)) return true;
        if (s == "pad lefttrigger" && pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f) return true;
        if (s == "pad righttrigger" && pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f) return true;
        if (s == "pad leftx-" && pad_axis(SDL_CONTROLLER_AXIS_LEFTX) < -0.5f) return true;
        if (s == "pad leftx+" && pad_axis(SDL_CONTROLLER_AXIS_LEFTX) > 0.5f) return true;
    }
    return false;
}

bool SdlInput::any_tapped(const std::vector<std::string>& sources) const {
    for (const std::string& s : sources) {
        if (tapped_.count(s)) return true;
    }
    return false;
}

void SdlInput::apply(Input& input, TouchControls* touch, int w, int h) {
    // A key or button that went down and up again since the last frame (a quick tap) is still
    // pressed, and released, in this frame: written down first, then as it is now.
    // Raw keys by their own names, except names a binding owns (a rebinding must win).
    std::set<std::string> now;
    for (const std::string& s : held_) {
        if (s.rfind("mouse ", 0) != 0 && s.rfind("pad ", 0) != 0 && !settings_.keys.count(s)) now.insert(s);
    }
    for (const std::string& s : tapped_) {
        if (!now.count(s) && s.rfind("mouse ", 0) != 0 && s.rfind("pad ", 0) != 0 && !settings_.keys.count(s))
            input.set_key(s, true);
    }
    for (const std::string& s : tapped_) {
        if (!now.count(s) && !raw_keys_fed_.count(s)) input.set_key(s, false);
    }
    for (const std::string& s : raw_keys_fed_) {
        if (!now.count(s)) input.set_key(s, false);
    }
    for (const std::string& s : now) input.set_key(s, true);
    raw_keys_fed_ = std::move(now);

    for (const auto& [name, sources] : settings_.keys) {
        const bool held = any_held(sources) || (touch && touch->key_held(name));
        if (!held && any_tapped(sources)) input.set_key(name, true);
        input.set_key(name, held);
    }
    for (const auto& [name, sources] : settings_.buttons) {
        const bool held = any_held(sources) || (touch && touch->button_held(name));
        if (!held && any_tapped(sources)) input.set_button(name, true);
        input.set_button(name, held);
    }
    tapped_.clear();
    if (touch) {
        // On-screen buttons with no keyboard binding still feed their names.
        for (const TouchControl& c : touch->controls()) {
            if (c.kind == TouchControlKind::Button && !settings_.buttons.count(c.name))
                input.set_button(c.name, touch->button_held(c.name));
        }
    }

    Vec2 stick = touch ? touch->stick() : Vec2(0.0f);
    stick.x += pad_axis(SDL_CONTROLLER_AXIS_LEFTX);
    stick.y -= pad_axis(SDL_CONTROLLER_AXIS_LEFTY);
    for (const auto& [name, a] : settings_.axes) {
        float v = (any_held(a.positive) ? 1.0f : 0.0f) - (any_held(a.negative) ? 1.0f : 0.0f);
        if (name == "Horizontal") v += stick.x;
        if (name == "Vertical") v += stick.y;
        input.set_axis(name, std::clamp(v, -1.0f, 1.0f));
    }

    Vec2 look = mouse_delta_ * settings_.mouse_sensitivity;
    mouse_delta_ = Vec2(0.0f);
    if (touch) look += touch->take_look_delta() * settings_.mouse_sensitivity;
    look.x += pad_axis(SDL_CONTROLLER_AXIS_RIGHTX) * kPadLookSpeed;
    look.y -= pad_axis(SDL_CONTROLLER_AXIS_RIGHTY) * kPadLookSpeed;
    input.set_axis("Mouse X", look.x);
    input.set_axis("Mouse Y", look.y);

    // The UI's pointer: the mouse, or the first finger down (touches press the game's buttons too).
    Vec2 p = mouse_pos_;
    if (!mouse_down_ && !fingers_.empty()) {
        p = fingers_.begin()->second;
    } else if (!mouse_down_ && pointer_is_touch_) {
        p = lifted_at_;
    }
    const Vec2 at(p.x, static_cast<float>(h) - p.y);
    const bool down = mouse_down_ || !fingers_.empty();
    // A quick click or tap can go down and up between two frames; the UI must still see its press.
    if (pointer_went_down_ && !down) input.set_pointer(at, true);
    pointer_went_down_ = false;
    input.set_pointer(at, down);
    (void)w;
}

void SdlInput::release_all(TouchControls* touch) {
    held_.clear();
    tapped_.clear();
    fingers_.clear();
    mouse_down_ = false;
    mouse_look_ = false;
    mouse_delta_ = Vec2(0.0f);
    locked_ = false;
    if (touch) touch->release_all();
}

}  // namespace vc::sdl
