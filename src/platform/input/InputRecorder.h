#pragma once
// Writes a recording (see InputRecording) while the game runs: the header at begin(), then each
// change the devices make to the input between frames, the screen the frame is seen on, and
// after every frame the state digest. Lines go to the stream as they happen and the stream is
// flushed after each frame, so a game that stops abruptly leaves its frames up to the last one.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/input/InputRecording.h"

namespace vc {

class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    void begin(const InputRecording& header);
    // Ends the recording with its frame count.
    void finish();
    int frame() const { return frame_; }
    // False once a write to the stream failed.
    bool good() const { return out_.good(); }

    // From Input, for changes between frames.
    void button(std::string_view name, bool held) { named(InputEvent::Kind::Button, name, held, 0.0f); }
    void key(std::string_view name, bool held) { named(InputEvent::Kind::Key, name, held, 0.0f); }
    void axis(std::string_view name, float value) { named(InputEvent::Kind::Axis, name, false, value); }
    void pointer(const Vec2& position, bool down);
    void cursor_locked(bool locked);
    void clear();

    // The window's size and whether it is minimised, told before each frame; only changes are written.
    void screen(int width, int height);
    void minimised(bool minimised);
    // After the frame: the state digest and the scene's name.
    void frame_done(const std::string& digest, const std::string& scene);

private:
    void named(InputEvent::Kind kind, std::string_view name, bool on, float value);
    void write(const InputEvent& e);

    std::ostream& out_;
    int frame_ = 0;
    bool started_ = false;
    bool finished_ = false;
    int width_ = 0, height_ = 0;
    bool minimised_ = false;
};

}  // namespace vc
