#pragma once
// A sound emitter on a scene object. It plays its `clip` (play / stop / pause; `loop` repeats it)
// and any number of overlapping one-shots (play_one_shot, which a later play() does not cut).
// With `play_on_awake` it starts its clip each time it is switched on; switching it off, or its
// object, stops everything it plays, so a disabled source is silent. Playback runs in real time:
// the game's time scale does not slow or stop sounds. `spatial_blend` 0 is a 2D sound, 1 a fully
// 3D one that falls off between `min_distance` and `max_distance` from the listener.
// Sources only hold their playback state; the scene's AudioSystem mixes them.
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace vc {

enum class AudioRolloff { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource();

    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; 2 is an octave up; negative counts as 0
    bool loop = false;
    bool play_on_awake = true;
    bool mute = false;
    float stereo_pan = 0.0f;  // -1 left .. 1 right
    float spatial_blend = 0.0f;
    float min_distance = 1.0f;
    float max_distance = 500.0f;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    // Starts the clip from the beginning (restarts it if it plays). Does nothing while switched off.
    void play();
    void stop();  // the clip and every one-shot
    void pause();
    void unpause();
    bool is_playing() const { return main_.active && !paused_; }
    bool paused() const { return paused_; }
    // Seconds into the clip.
    float playback_time() const;
    void set_playback_time(float seconds);

    // Plays `clip` once over whatever plays; `volume_scale` multiplies the source volume.
    void play_one_shot(const AudioClipRef& one_shot, float volume_scale = 1.0f);
    // The same with a built-in clip by name (ClipSynth); an unknown name is reported to the log.
    void play_one_shot(std::string_view builtin_clip, float volume_scale = 1.0f);
    std::size_t one_shots_playing() const { return shots_.size(); }
    bool is_audible() const { return is_playing() || !shots_.empty(); }

    void on_enable() override;
    void on_disable() override;

    // Playback state the mixer advances.
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;  // in frames of the clip
        float volume = 1.0f;
        bool active = false;
    };

private:
    friend class AudioSystem;
    void record(const AudioClip& c, float volume_now, bool one_shot);

    Voice main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
};

}  // namespace vc
