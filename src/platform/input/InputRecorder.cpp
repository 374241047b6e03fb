/*
 * Turns input changes and frame ends into lines on a stream. begin() must come first and finish()
 * last, as events outside that span are dropped. Each line carries frame_, which rises only in
 * frame_done(), so input told before a frame bears the same number as the digest that closes it.
 */
#include "platform/input/InputRecorder.h"

namespace vc {

void InputRecorder::begin(const InputRecording& header) {
    out_ << header.header_text();
    out_.flush();
    started_ = true;
}

void InputRecorder::finish() {
    // There is nothing to end before begin(), and a second call must not add a second end line.
    if (!started_ || finished_) return;
    out_ << InputRecording::end_line(frame_);
    out_.flush();
    finished_ = true;
}

void InputRecorder::write(const InputEvent& e) {
    if (!started_ || finished_) return;
    out_ << InputRecording::event_line(e);
}

void InputRecorder::named(InputEvent::Kind kind, std::string_view name, bool on, float value) {
    InputEvent e;
    e.frame = frame_;
    e.kind = kind;
    e.name = std::string(name);
    e.on = on;
    e.x = value;
    write(e);
}

void InputRecorder::pointer(const Vec2& position, bool down) {
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::Pointer;
    e.x = position.x;
    e.y = position.y;
    e.on = down;
    write(e);
}

void InputRecorder::cursor_locked(bool locked) {
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::CursorLock;
    e.on = locked;
    write(e);
}

void InputRecorder::clear() {
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::Clear;
    write(e);
}

void InputRecorder::screen(int width, int height) {
    // The size starts as 0 by 0, so a run that never sets one writes no screen line.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::Screen;
    e.x = static_cast<float>(width);
    e.y = static_cast<float>(height);
    write(e);
}

void InputRecorder::minimised(bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::Minimised;
    e.on = minimised;
    write(e);
}

void InputRecorder::frame_done(const std::string& digest, const std::string& scene) {
    // Tested here as well as in write(), so that frame_ does not rise for a frame that was not
    // written.
    if (!started_ || finished_) return;
    InputEvent e;
    e.frame = frame_;
    e.kind = InputEvent::Kind::Digest;
    e.name = digest;
    e.text = scene;
    write(e);
    out_.flush();
    ++frame_;
}

}  // namespace vc
