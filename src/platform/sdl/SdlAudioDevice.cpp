#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vc::sdl {

namespace {
constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);

// While alive, whatever is written to standard error (by the sound libraries, which print their
// own lines when no card answers) goes to a temporary file instead; text() gives it back.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { text(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string text() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (file_) {
            std::rewind(file_);
            char buf[4096];
            std::size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text_.append(buf, n);
            std::fclose(file_);
            file_ = nullptr;
        }
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    std::string text_;
};
}  // namespace

SdlAudioDevice::SdlAudioDevice(int sample_rate, float latency_seconds)
    : rate_(sample_rate),
      latency_frames_(static_cast<std::size_t>(std::max(0.01f, latency_seconds) * static_cast<float>(sample_rate))) {
    StderrCapture capture;
    open(sample_rate);
    library_output_ = capture.text();
}

void SdlAudioDevice::open(int sample_rate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // SDL converts from our format and rate if the hardware differs, so nothing may change.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t SdlAudioDevice::frames_wanted(float real_dt) {
    if (device_ == 0) return 0;
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    // Keep one frame's worth beyond the latency so a slow frame does not run the queue dry.
    const auto frame = static_cast<std::size_t>(std::clamp(real_dt, 0.0f, 0.1f) * static_cast<float>(rate_));
    const std::size_t target = latency_frames_ + frame;
    return queued >= target ? 0 : target - queued;
}

void SdlAudioDevice::write(const float* stereo, std::size_t frames) {
    if (device_ == 0 || frames == 0) return;
    SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames * kBytesPerFrame));
}

std::unique_ptr<AudioOutput> open_audio_device(std::string* error, int sample_rate, float latency_seconds,
                                               std::string* library_output) {
    auto device = std::make_unique<SdlAudioDevice>(sample_rate, latency_seconds);
    if (library_output) *library_output = device->library_output();
    if (!device->ok()) {
        if (error) *error = device->error().empty() ? "no audio device" : device->error();
        return nullptr;
    }
    return device;
}

}  // namespace vc::sdl
