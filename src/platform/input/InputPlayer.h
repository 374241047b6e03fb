#pragma once
// Plays a recording back: before each frame it makes the same input writes the devices made
// (in the same order, so edges within a frame repeat too) and reports the recorded screen;
// after the frame, check() compares the state with the recorded digest.
#include <string>

#include "platform/input/InputRecording.h"

namespace vc {

class Input;

class InputPlayer {
public:
    explicit InputPlayer(const InputRecording& recording) : recording_(recording) {}

    struct Screen {
        int width = 0, height = 0;  // 0: none recorded yet (a headless recording)
        bool minimised = false;
    };
    // The current frame's input, written into `input`.
    void feed(Input& input);
    const Screen& screen() const { return screen_; }
    // After the frame: empty when the state is the recorded one, else what differs. Moves on to the next frame.
    std::string check(const std::string& digest, const std::string& scene);

    int frame() const { return frame_; }
    bool done() const { return frame_ >= frames_; }
    int frames() const { return frames_; }

private:
    const InputRecording& recording_;
    std::size_t next_ = 0;  // the next event
    int frame_ = 0;
    int frames_ = recording_.frames();
    Screen screen_;
};

}  // namespace vc
