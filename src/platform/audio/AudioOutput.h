#pragma once
// Where the mixed sound goes. The scene's AudioSystem asks the output each frame how many frames
// it wants, mixes that many (float stereo, interleaved) and writes them; the output never calls
// back into the game. It is also told of each sound that starts, which the null output keeps for
// tests and headless runs. The windowed game owns a device output for the whole run and hands it
// to each scene's AudioSystem; a scene without one uses its own null output.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

// One sound started on a source.
struct PlayRecord {
    std::string clip;
    std::string source;  // the source's object name
    double game_time = 0.0;
    double real_time = 0.0;
    float pitch = 1.0f;
    float volume = 1.0f;  // the source volume times the one-shot scale
    bool one_shot = false;
    bool loop = false;
    Vec3 position{0.0f};
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int sample_rate() const = 0;
    // Frames to mix now, `real_dt` seconds after the previous call.
    virtual std::size_t frames_wanted(float real_dt) = 0;
    virtual void write(const float* stereo, std::size_t frames) = 0;
    virtual void played(const PlayRecord& /*record*/) {}
};

// Plays nothing: it takes frames at the pace of real time, remembers what started, and keeps the
// mixed samples only when asked (tests of the mix).
class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(int sample_rate = 44100) : rate_(sample_rate) {}

    int sample_rate() const override { return rate_; }
    std::size_t frames_wanted(float real_dt) override;
    void write(const float* stereo, std::size_t frames) override;
    void played(const PlayRecord& record) override;

    // The latest sounds started, oldest first; a long headless run keeps only the last `max_plays`.
    std::vector<PlayRecord> plays;
    std::size_t max_plays = 8192;
    bool keep_samples = false;
    std::vector<float> samples;  // interleaved stereo, when keep_samples is set
    std::size_t frames_written = 0;
    float peak = 0.0f;  // largest absolute sample written

private:
    int rate_;
    double carry_ = 0.0;
};

}  // namespace vc
