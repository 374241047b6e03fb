#pragma once
// A play as a series of frames, driven the same way by the window, the headless runner and
// tests, so that a recording made by one replays in any other:
//   - the screen the frame is seen on goes to the scene's renderer and UI before the frame
//     (layout, hit testing and on-screen projection depend on it);
//   - a minimised window runs its frames with no game time;
//   - when recording, the devices' input changes are written as they are fed, and the state
//     digest after each frame; when replaying, the recorded input is fed instead of the devices'
//     (and the recorded screen used) and each frame's state is checked against the recording.
// Recording and replaying fix the wall clock to the seed (see fix_wall_clock) and must run at the
// recording's fixed frame time.
#include <cstdint>
#include <string>

#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"

namespace vc {

class Engine;

class PlaySession {
public:
    explicit PlaySession(Engine& engine) : engine_(engine) {}
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Starts recording before the scene is loaded: fills the header's starting progress (every
    // store entry, every save file of the data folder) and quality, writes it, and listens to the input.
    void record(InputRecorder& recorder, InputRecording header);
    // Replays `player`'s recording (already restored with restore_progress).
    void replay(InputPlayer& player);

    // The window's drawable size and state; a replay uses the recorded ones instead.
    void set_screen(int width, int height);
    void set_minimised(bool minimised);

    // One frame of `dt` seconds. False when a replay went out of step (error()) or has no frames left.
    bool frame(float dt);
    bool replaying() const { return player_ != nullptr; }
    bool replay_over() const { return player_ && player_->done(); }
    const std::string& error() const { return error_; }
    // The state digest after the last frame, when recording or replaying.
    const std::string& digest() const { return digest_; }
    // Ends the recording (its end line).
    void finish();

    // The headless wall clock: starts at a time given by the seed and moves with the frames' real time.
    static void fix_wall_clock(Engine& engine, std::uint32_t seed);
    // Writes a recording's starting progress into `engine`'s store and data folder, which should be
    // fresh. Empty on success, else why not.
    static std::string restore_progress(Engine& engine, const InputRecording& recording);

private:
    void apply_screen(int width, int height);

    Engine& engine_;
    InputRecorder* recorder_ = nullptr;
    InputPlayer* player_ = nullptr;
    int width_ = 0, height_ = 0;
    bool minimised_ = false;
    std::string error_;
    std::string digest_;
};

}  // namespace vc
