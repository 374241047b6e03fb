#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vc {

namespace {

float distance_gain(const AudioSource& s, float d) {
    const float lo = std::max(0.0001f, s.min_distance);
    const float hi = std::max(lo, s.max_distance);
    if (s.rolloff == AudioRolloff::Linear) {
        if (d <= lo) return 1.0f;
        if (d >= hi) return 0.0f;
        return 1.0f - (d - lo) / (hi - lo);
    }
    // Inverse distance, held from max_distance on (as far as the sound carries at all).
    return lo / std::clamp(d, lo, hi);
}

// Reads a clip at a fractional frame with linear interpolation; `loop` wraps the next frame.
float read(const AudioClip& c, double pos, int channel, bool loop) {
    const std::size_t n = c.frames();
    const auto i = static_cast<std::size_t>(pos);
    if (i >= n) return 0.0f;
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    const float a = c.sample(i, channel);
    std::size_t j = i + 1;
    float b = 0.0f;
    if (j < n)
        b = c.sample(j, channel);
    else if (loop)
        b = c.sample(0, channel);
    return a + (b - a) * frac;
}

// Moves a voice on by `frames` without adding it in, for a voice too far away to be heard; it
// keeps its place, so it carries on from the right sample when it comes within earshot.
bool skip_voice(AudioSource::Voice& v, bool loop, std::size_t frames, int rate, float pitch) {
    const double n = static_cast<double>(v.clip->frames());
    if (n <= 0.0) return false;
    const double step = static_cast<double>(std::max(0.0f, pitch)) * v.clip->sample_rate() / rate;
    v.position += step * static_cast<double>(frames);
    if (v.position >= n) {
        if (!loop) return false;
        v.position = std::fmod(v.position, n);
    }
    return true;
}

// Adds one voice into the buffer; returns false when it ran out (never for a looping voice).
bool mix_voice(AudioSource::Voice& v, bool loop, float* out, std::size_t frames, int rate, float pitch, float gl,
               float gr) {
    const AudioClip& c = *v.clip;
    const double n = static_cast<double>(c.frames());
    if (n <= 0.0) return false;
    const double step = static_cast<double>(std::max(0.0f, pitch)) * c.sample_rate() / rate;
    const bool stereo = c.channels() == 2;
    for (std::size_t f = 0; f < frames; ++f) {
        if (v.position >= n) {
            if (!loop) return false;
            v.position = std::fmod(v.position, n);
        }
        const float l = read(c, v.position, 0, loop);
        const float r = stereo ? read(c, v.position, 1, loop) : l;
        out[2 * f] += l * gl * v.volume;
        out[2 * f + 1] += r * gr * v.volume;
        v.position += step;
    }
    if (v.position >= n) {
        if (!loop) return false;
        v.position = std::fmod(v.position, n);
    }
    return true;
}

}  // namespace

void AudioSystem::add_source(AudioSource& source) {
    for (const auto& s : sources_) {
        if (s.get() == &source) return;
    }
    sources_.emplace_back(&source);
}

void AudioSystem::remove_source(AudioSource& source) {
    std::erase_if(sources_, [&](const Weak<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::add_listener(AudioListener& listener) {
    for (const auto& l : listeners_) {
        if (l.get() == &listener) return;
    }
    listeners_.emplace_back(&listener);
}

void AudioSystem::remove_listener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Weak<AudioListener>& l) { return !l || l.get() == &listener; });
}

AudioListener* AudioSystem::listener() const {
    for (const auto& l : listeners_) {
        if (AudioListener* a = l.get(); a && a->is_active_and_enabled()) return a;
    }
    return nullptr;
}

void AudioSystem::mix_source(AudioSource& s, float* stereo, std::size_t frames, int sample_rate,
                             const AudioListener* ear) {
    float gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * std::max(0.0f, master_volume);
    if (ear) gain *= std::max(0.0f, ear->volume);
    float pan = s.stereo_pan;
    const float blend = clamp01(s.spatial_blend);
    if (ear && blend > 0.0f) {
        const Vec3 to = s.transform().position() - ear->transform().position();
        const float d = glm::length(to);
        gain *= 1.0f + (distance_gain(s, d) - 1.0f) * blend;
        if (d > 0.0001f) pan += blend * glm::dot(to / d, ear->transform().right());
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Equal-power pan, scaled so a centred sound keeps its level in both channels.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float gl = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float gr = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;

    const bool heard = gl > 0.0f || gr > 0.0f;
    auto play = [&](AudioSource::Voice& v, bool loop) {
        return heard ? mix_voice(v, loop, stereo, frames, sample_rate, s.pitch, gl, gr)
                     : skip_voice(v, loop, frames, sample_rate, s.pitch);
    };
    if (s.main_.active && !s.paused_ && s.main_.clip) {
        if (!play(s.main_, s.loop)) s.main_ = AudioSource::Voice{};
    }
    std::erase_if(s.shots_, [&](AudioSource::Voice& v) { return !v.clip || !play(v, false); });
}

void AudioSystem::mix(float* stereo, std::size_t frames, int sample_rate) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    if (paused || scene().engine().paused_by_platform || sample_rate <= 0) return;
    const AudioListener* ear = listener();
    // Only sources with something to play stay in the list (playing starts again puts them back),
    // so a city of silent characters costs nothing here. Nothing below calls game code.
    std::erase_if(sources_, [](const Weak<AudioSource>& w) {
        const AudioSource* s = w.get();
        return !s || !s->is_active_and_enabled() || !s->is_audible();
    });
    for (const auto& w : sources_) mix_source(*w.get(), stereo, frames, sample_rate, ear);
    for (std::size_t i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void AudioSystem::late_update(float /*dt*/) {
    AudioOutput& out = output();
    const std::size_t frames = out.frames_wanted(scene().engine().time().unscaled_delta_time());
    if (frames == 0) return;
    buffer_.resize(frames * 2);
    mix(buffer_.data(), frames, out.sample_rate());
    out.write(buffer_.data(), frames);
}

void AudioSystem::shutdown() {
    sources_.clear();
    listeners_.clear();
}

}  // namespace vc
