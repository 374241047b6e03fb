#pragma once
// The game's sounds, made by code at first use: no recorded or third-party audio ships with the
// game. Each built-in clip has a stable name that designer data refers to ("gunshot", "punch",
// "footstep", "engine_hum", ...); `builtin(name)` makes it once (mono, kSampleRate) and hands out
// the same shared clip afterwards. Loop-friendly clips ("engine_hum", "siren", "spider_walk") hold
// whole cycles so they repeat without a click. The building blocks are public for content that
// wants a sound of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vc {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A built-in clip by name; null for a name that is not built in.
    static AudioClipRef builtin(std::string_view name);
    static std::vector<std::string> builtin_names();

    // Building blocks. Envelopes: a short attack, then an exponential decay of `decay` per second
    // (0 holds the level), ending with a few milliseconds of fade so no clip ends in a click.
    static std::vector<float> tone(float freq_start, float freq_end, float seconds, float amplitude, float decay);
    static std::vector<float> square(float freq, float seconds, float amplitude, float decay);
    // White noise through a one-pole low pass (`smoothing` 0 = raw, towards 1 = darker).
    static std::vector<float> noise(float seconds, float amplitude, float decay, float smoothing, std::uint32_t seed);
    // Adds `b` into `a` starting `offset_seconds` in, growing `a` as needed.
    static void mix_into(std::vector<float>& a, const std::vector<float>& b, float offset_seconds = 0.0f);
    static AudioClipRef make(std::string name, std::vector<float> samples);
};

}  // namespace vc
