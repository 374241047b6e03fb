#pragma once
// The windowed game's sound card. It opens the default SDL audio device (float stereo) and is fed
// from the main thread: each frame the scene's AudioSystem asks how many frames would top the
// device queue up to a short latency and queues that many (SDL_QueueAudio), so the game logic
// stays on one thread and SDL's audio thread only reads finished samples. Create it once for the
// run and hand it to each scene: scene.system<AudioSystem>().set_output(device.get()).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace vc::sdl {

class SdlAudioDevice : public AudioOutput {
public:
    // Use open_audio_device(); a device that failed to open plays nothing.
    SdlAudioDevice(int sample_rate, float latency_seconds);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool ok() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // What the sound libraries printed while the device was looked for (kept off the terminal).
    const std::string& library_output() const { return library_output_; }

    int sample_rate() const override { return rate_; }
    std::size_t frames_wanted(float real_dt) override;
    void write(const float* stereo, std::size_t frames) override;

private:
    void open(int sample_rate);
    std::uint32_t device_ = 0;
    int rate_;
    std::size_t latency_frames_;
    bool subsystem_ = false;
    std::string error_;
    std::string library_output_;
};

// Opens the default device; null (with the reason in `error`, if given) when there is none, in
// which case the game runs silent on the scenes' null outputs. The sound libraries' own messages
// (several lines each when no card is found) go to `library_output`, not to the terminal.
std::unique_ptr<AudioOutput> open_audio_device(std::string* error = nullptr, int sample_rate = 44100,
                                               float latency_seconds = 0.05f, std::string* library_output = nullptr);

}  // namespace vc::sdl
