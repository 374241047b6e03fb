#pragma once
// The scene's mixer. After every late_update it asks the output how many frames it wants (the
// windowed game's device, or a null output that keeps pace with real time), mixes every live
// source into float stereo, clamps the sum to -1..1 and writes it. All on the main thread: the
// device side only ever sees finished samples. Sources register themselves while they are live
// and have something to play, listeners while live. With no listener, 3D sources are heard as
// 2D ones.
#include <cstddef>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Weak.h"

namespace vc {

class AudioListener;
class AudioSource;

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : SceneSystem(scene) {}

    float master_volume = 1.0f;
    // Mixes silence and holds every source where it is; also the case while the window is
    // minimised (Engine::paused_by_platform), so a hidden game makes no sound.
    bool paused = false;

    // The output for this scene; null returns to the scene's own null output.
    void set_output(AudioOutput* output) { output_ = output; }
    AudioOutput& output() { return output_ ? *output_ : null_output_; }
    // The scene's own output: what started playing, for tests and headless runs.
    NullAudioOutput& null_output() { return null_output_; }

    // Mixes `frames` frames at `sample_rate` into `stereo` (overwritten) and advances the sources.
    void mix(float* stereo, std::size_t frames, int sample_rate);

    AudioListener* listener() const;
    void add_source(AudioSource& source);
    void remove_source(AudioSource& source);
    void add_listener(AudioListener& listener);
    void remove_listener(AudioListener& listener);
    void record(const PlayRecord& record) { output().played(record); }

    int order() const override { return 100; }  // after cameras have moved
    void late_update(float dt) override;
    void shutdown() override;

private:
    void mix_source(AudioSource& s, float* stereo, std::size_t frames, int sample_rate, const AudioListener* ear);

    std::vector<Weak<AudioSource>> sources_;
    std::vector<Weak<AudioListener>> listeners_;
    AudioOutput* output_ = nullptr;
    NullAudioOutput null_output_;
    std::vector<float> buffer_;
};

}  // namespace vc
