/*
 * Keeps what a source is playing as one main voice and a list of one-shot voices, which
 * AudioSystem reads and advances as it mixes. Each start puts the source on the mixer's list and
 * then reports a PlayRecord to the output. The mixer drops a source with nothing audible, so
 * starting or resuming has to add it again.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vc {

AudioSource::AudioSource() {
    bind("Play", &AudioSource::play);
    bind("Stop", &AudioSource::stop);
    bind("Pause", &AudioSource::pause);
    bind("UnPause", &AudioSource::unpause);
}

void AudioSource::record(const AudioClip& c, float volume_now, bool one_shot) {
    PlayRecord r;
    r.clip = c.name();
    r.source = game_object().name();
    r.game_time = Component::time().time();
    r.real_time = Component::time().real_time();
    r.pitch = pitch;
    r.volume = volume_now;
    r.one_shot = one_shot;
    r.loop = !one_shot && loop;
    r.position = transform().position();
    scene().system<AudioSystem>().record(r);
}

void AudioSource::play() {
    if (!is_active_and_enabled() || !clip) return;
    main_ = Voice{clip, 0.0, 1.0f, true};
    paused_ = false;
    // add_source ignores a source already listed, so a restart does not get it mixed twice.
    scene().system<AudioSystem>().add_source(*this);
    record(*clip, volume, false);
}

void AudioSource::stop() {
    main_ = Voice{};
    shots_.clear();
    paused_ = false;
}

// Holds only the main voice; one-shots keep playing.
void AudioSource::pause() {
    if (main_.active) paused_ = true;
}

void AudioSource::unpause() {
    paused_ = false;
    if (main_.active && is_active_and_enabled()) scene().system<AudioSystem>().add_source(*this);
}

float AudioSource::playback_time() const {
    if (!main_.active || !main_.clip) return 0.0f;
    return static_cast<float>(main_.position / main_.clip->sample_rate());
}

void AudioSource::set_playback_time(float seconds) {
    if (!main_.active || !main_.clip) return;
    const double frames = static_cast<double>(main_.clip->frames());
    // The clip's very end is a legal position: the next mix that plays the voice ends it there, or
    // wraps it to the start when looping.
    main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->sample_rate(), 0.0, frames);
}

void AudioSource::play_one_shot(const AudioClipRef& one_shot, float volume_scale) {
    if (!is_active_and_enabled() || !one_shot) return;
    // The voice stores only the scale, because the mixer applies the source volume as it runs; the
    // record gets the product, so volume 0.5 and scale 0.5 are recorded as 0.25.
    shots_.push_back(Voice{one_shot, 0.0, volume_scale, true});
    scene().system<AudioSystem>().add_source(*this);
    record(*one_shot, volume * volume_scale, true);
}

void AudioSource::play_one_shot(std::string_view builtin_clip, float volume_scale) {
    AudioClipRef c = ClipSynth::builtin(builtin_clip);
    if (!c) {
        engine().log().warn("unknown sound " + std::string(builtin_clip));
        return;
    }
    play_one_shot(c, volume_scale);
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();  // the mixer hears of a source once it has something to play
}

void AudioSource::on_disable() {
    stop();
    if (AudioSystem* a = scene().find_system<AudioSystem>()) a->remove_source(*this);
}

}  // namespace vc
