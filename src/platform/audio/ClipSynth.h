#pragma once
// Sounds made by code: no recorded or third-party audio ships with the game. The game registers
// named recipes (`add_recipe`) that build their samples from the building blocks below; designer
// data refers to clips by those names. `builtin(name)` makes a clip once (mono, kSampleRate) and
// hands out the same shared clip afterwards. The engine itself names no sound.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vc {

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A recipe: the samples of one clip, made once at its first use.
    using Recipe = std::function<std::vector<float>()>;
    // Registers `recipe` under `name`, replacing a recipe of that name (a clip it made before
    // stays valid for whoever holds it; later lookups get the new one).
    static void add_recipe(std::string name, Recipe recipe);
    // The clip of a registered recipe by name; null for a name that is not registered.
    static AudioClipRef builtin(std::string_view name);
    // The registered names, in registration order.
    static std::vector<std::string> builtin_names();

    // Building blocks. Envelopes: a short attack, then an exponential decay of `decay` per second
    // (0 holds the level), ending with a few milliseconds of fade so no clip ends in a click.
    static std::vector<float> tone(float freq_start, float freq_end, float seconds, float amplitude, float decay);
    static std::vector<float> square(float freq, float seconds, float amplitude, float decay);
    // White noise through a one-pole low pass (`smoothing` 0 = raw, towards 1 = darker).
    static std::vector<float> noise(float seconds, float amplitude, float decay, float smoothing, std::uint32_t seed);
    // `seconds` of a waveform given as a function of time in seconds, with no envelope (for loops
    // that hold whole cycles, so they repeat without a click).
    static std::vector<float> wave(float seconds, const std::function<float(double t)>& f);
    // Adds `b` into `a` starting `offset_seconds` in, growing `a` as needed.
    static void mix_into(std::vector<float>& a, const std::vector<float>& b, float offset_seconds = 0.0f);
    // The envelope above at sample `i` of `n`.
    static float envelope(std::size_t i, std::size_t n, float decay);
    // Samples in `seconds` (0 for a negative time).
    static std::size_t frames_for(float seconds);
    static AudioClipRef make(std::string name, std::vector<float> samples);
};

}  // namespace vc
