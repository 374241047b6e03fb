/*
 * Keeps the held state and per-frame edges of named buttons and keys, the axis values and the
 * pointer. The setters here compare with the stored value and tell the recorder only of changes
 * made outside a frame. begin_frame closes that window and makes the queued changes; end_frame
 * clears edges and mouse deltas and opens it again.
 */
#include "platform/input/Input.h"

#include <bit>
#include <cstdint>

#include "platform/input/InputRecorder.h"

namespace vc {

// An edge is raised only when `held` changes, so repeating a state neither presses again nor is
// recorded. Down and up before the same frame leave pressed and released both true and held false,
// so a quick tap is still seen.
bool Input::set_state(std::unordered_map<std::string, State>& map, std::string_view name, bool held) {
    auto it = map.find(std::string(name));
    if (it == map.end()) it = map.emplace(std::string(name), State{}).first;
    State& s = it->second;
    if (held == s.held) return false;
    if (held) s.pressed = true;
    if (!held) s.released = true;
    s.held = held;
    return true;
}

const Input::State* Input::find(const std::unordered_map<std::string, State>& map, std::string_view name) {
    auto it = map.find(std::string(name));
    // Null for a name never written, which the readers turn into false without adding an entry.
    return it == map.end() ? nullptr : &it->second;
}

bool Input::button(std::string_view name) const {
    auto* s = find(buttons_, name);
    return s && s->held;
}
bool Input::button_pressed(std::string_view name) const {
    auto* s = find(buttons_, name);
    return s && s->pressed;
}
bool Input::button_released(std::string_view name) const {
    auto* s = find(buttons_, name);
    return s && s->released;
}
void Input::set_button(std::string_view name, bool held) {
    if (set_state(buttons_, name, held) && recording()) recorder_->button(name, held);
}

bool Input::key(std::string_view name) const {
    auto* s = find(keys_, name);
    return s && s->held;
}
bool Input::key_pressed(std::string_view name) const {
    auto* s = find(keys_, name);
    return s && s->pressed;
}
bool Input::key_released(std::string_view name) const {
    auto* s = find(keys_, name);
    return s && s->released;
}
void Input::set_key(std::string_view name, bool held) {
    if (set_state(keys_, name, held) && recording()) recorder_->key(name, held);
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}
void Input::set_axis(std::string_view name, float value) {
    // A missing axis is created as 0, so a first write of 0 is no change while a first write of -0
    // is one.
    float& v = axes_[std::string(name)];
    // Bit for bit: -0 and 0 are different inputs to a replay that must repeat every frame exactly.
    const bool changed = std::bit_cast<std::uint32_t>(v) != std::bit_cast<std::uint32_t>(value);
    v = value;
    if (changed && recording()) recorder_->axis(name, value);
}

void Input::set_pointer(const Vec2& position, bool down) {
    // Compared before pointer_ is overwritten below. A move alone is a change to record, but only
    // a change of `down` raises an edge.
    const bool changed = std::bit_cast<std::uint32_t>(pointer_.x) != std::bit_cast<std::uint32_t>(position.x) ||
                         std::bit_cast<std::uint32_t>(pointer_.y) != std::bit_cast<std::uint32_t>(position.y) ||
                         down != pointer_down_;
    if (changed && recording()) recorder_->pointer(position, down);
    pointer_ = position;
    if (down && !pointer_down_) pointer_pressed_ = true;
    if (!down && pointer_down_) pointer_released_ = true;
    pointer_down_ = down;
}

void Input::set_cursor_locked(bool locked) {
    if (locked != cursor_locked_ && recording()) recorder_->cursor_locked(locked);
    cursor_locked_ = locked;
}

void Input::end_frame() {
    in_frame_ = false;
    for (auto& [_, s] : buttons_) s.pressed = s.released = false;
    for (auto& [_, s] : keys_) s.pressed = s.released = false;
    pointer_pressed_ = pointer_released_ = false;
    // Set directly because in_frame_ is already false here: set_axis would record the reset, which
    // a replay makes by itself in its own end_frame.
    if (auto it = axes_.find("Mouse X"); it != axes_.end()) it->second = 0.0f;
    if (auto it = axes_.find("Mouse Y"); it != axes_.end()) it->second = 0.0f;
}

void Input::begin_frame() {
    // Comes first, so that the queued writes below count as the game's own and stay out of the
    // recording.
    in_frame_ = true;
    for (const auto& [name, held] : next_buttons_) set_button(name, held);
    for (const auto& [name, value] : next_axes_) set_axis(name, value);
    next_buttons_.clear();
    next_axes_.clear();
}

void Input::set_button_next_frame(std::string_view name, bool held) {
    // The last call for a name wins: a press and a release queued for the same frame leave only
    // the release.
    next_buttons_[std::string(name)] = held;
}

void Input::set_axis_next_frame(std::string_view name, float value) {
    next_axes_[std::string(name)] = value;
}

// Forgets held states without raising released edges, so a button still held counts as newly
// pressed at its next write. The pointer position and the cursor flags are kept.
void Input::clear() {
    if (recording()) recorder_->clear();
    buttons_.clear();
    keys_.clear();
    axes_.clear();
    next_buttons_.clear();
    next_axes_.clear();
    pointer_down_ = pointer_pressed_ = pointer_released_ = false;
}

}  // namespace vc
