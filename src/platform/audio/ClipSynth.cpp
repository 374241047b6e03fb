/*
 * Builds mono sample buffers by arithmetic and keeps a process-wide table of recipes with the
 * clips made from them. The generators size their output with frames_for, and tone, square and
 * noise shape their samples with envelope; mix_into layers one buffer over another. A lookup
 * through builtin runs the matching recipe on first use, wraps the samples with make and caches
 * the clip until add_recipe replaces that recipe. One mutex covers the table.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace vc {

namespace {

constexpr float kAttack = 0.003f;
constexpr float kFadeOut = 0.006f;

// A small deterministic generator, so every run of the game sounds the same.
struct NoiseSource {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the result runs from -1 to
        // just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// The registered recipes and the clips made from them, for the whole run. The clips are
// immutable, so sharing them between engines (tests make several) is harmless; the lock guards
// registration and the first making.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, ClipSynth::Recipe>> recipes;
    std::unordered_map<std::string, AudioClipRef> made;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::size_t ClipSynth::frames_for(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSampleRate));
}

// Needs i no greater than n, as n - i is unsigned. Sample 0 gets gain 0, and the last sample is
// one step from the end, at about 0.4% of its decayed level. In a clip under 9 ms the two ramps
// overlap and multiply.
float ClipSynth::envelope(std::size_t i, std::size_t n, float decay) {
    const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
    const float left = static_cast<float>(n - i) / static_cast<float>(kSampleRate);
    float e = decay > 0.0f ? std::exp(-decay * t) : 1.0f;
    if (t < kAttack) e *= t / kAttack;
    if (left < kFadeOut) e *= left / kFadeOut;
    return e;
}

std::vector<float> ClipSynth::tone(float freq_start, float freq_end, float seconds, float amplitude, float decay) {
    const std::size_t n = frames_for(seconds);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double f = freq_start + (freq_end - freq_start) * t;
        out[i] = amplitude * static_cast<float>(std::sin(phase)) * envelope(i, n, decay);
        // Phase is summed step by step so a changing frequency bends the wave without jumps;
        // wrapping at one full turn keeps the sum small and precise.
        phase = std::fmod(phase + 2.0 * std::numbers::pi * f / kSampleRate, 2.0 * std::numbers::pi);
    }
    return out;
}

std::vector<float> ClipSynth::square(float freq, float seconds, float amplitude, float decay) {
    const std::size_t n = frames_for(seconds);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float cycles = freq * static_cast<float>(i) / static_cast<float>(kSampleRate);
        // At 441 Hz a cycle is 100 samples: 0 to 49 are high, 50 to 99 low.
        const float s = cycles - std::floor(cycles) < 0.5f ? 1.0f : -1.0f;
        out[i] = amplitude * s * envelope(i, n, decay);
    }
    return out;
}

std::vector<float> ClipSynth::noise(float seconds, float amplitude, float decay, float smoothing, std::uint32_t seed) {
    const std::size_t n = frames_for(seconds);
    std::vector<float> out(n);
    NoiseSource src{seed * 2654435761u + 1u};
    // The cap of 0.99 keeps a at about 0.01 or more, so makeup does not divide by zero; smoothing
    // 0.5 gives a makeup of about 1.73.
    const float a = 1.0f - std::clamp(smoothing, 0.0f, 0.99f);
    // Darker noise is quieter; make it up so `amplitude` keeps its meaning.
    const float makeup = 1.0f / std::sqrt(a / (2.0f - a));
    float y = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        y += a * (src.next() - y);
        out[i] = std::clamp(amplitude * y * makeup, -1.0f, 1.0f) * envelope(i, n, decay);
    }
    return out;
}

std::vector<float> ClipSynth::wave(float seconds, const std::function<float(double t)>& f) {
    const std::size_t n = frames_for(seconds);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = f(static_cast<double>(i) / kSampleRate);
    return out;
}

void ClipSynth::mix_into(std::vector<float>& a, const std::vector<float>& b, float offset_seconds) {
    const std::size_t off = frames_for(offset_seconds);
    if (a.size() < off + b.size()) a.resize(off + b.size(), 0.0f);
    // The sum is clipped on each call, so the order of layering can change the result.
    for (std::size_t i = 0; i < b.size(); ++i) a[off + i] = std::clamp(a[off + i] + b[i], -1.0f, 1.0f);
}

AudioClipRef ClipSynth::make(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, 1, std::move(samples));
}

void ClipSynth::add_recipe(std::string name, Recipe recipe) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Forgetting the cached clip makes the next builtin call run the new recipe.
    r.made.erase(name);
    for (auto& [n, existing] : r.recipes) {
        if (n == name) {
            existing = std::move(recipe);
            return;
        }
    }
    r.recipes.emplace_back(std::move(name), std::move(recipe));
}

AudioClipRef ClipSynth::builtin(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const std::string key(name);
    if (auto it = r.made.find(key); it != r.made.end()) return it->second;
    for (const auto& [n, recipe] : r.recipes) {
        if (n == name) {
            // The recipe runs with the mutex held, so it must not call builtin, add_recipe or
            // builtin_names, which lock the same non-recursive mutex.
            AudioClipRef clip = make(key, recipe());
            r.made.emplace(key, clip);
            return clip;
        }
    }
    return nullptr;
}

std::vector<std::string> ClipSynth::builtin_names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    out.reserve(r.recipes.size());
    for (const auto& [n, _] : r.recipes) out.push_back(n);
    return out;
}

}  // namespace vc
