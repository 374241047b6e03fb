/*
 * Makes the game's sounds from code instead of audio files. A table pairs each name with a recipe
 * that builds samples from tones, square waves, noise or its own wave formula, often by mixing
 * several layers into one buffer. The table is handed to ClipSynth once, and both get and names
 * see to that first, so callers need no set-up step.
 */
#include "content/GameSounds.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <utility>

#include "platform/audio/ClipSynth.h"

namespace content {

namespace {

using S = vc::ClipSynth;

// The table is built on the first call and lives until the program ends. Being a vector, it keeps
// the order written here, which is also the order names returns.
const std::vector<std::pair<const char*, S::Recipe>>& recipes() {
    static const std::vector<std::pair<const char*, S::Recipe>> table = {
        {"tone_440", [] { return S::tone(440.0f, 440.0f, 0.5f, 0.5f, 0.0f); }},
        {"beep", [] { return S::square(880.0f, 0.15f, 0.3f, 0.0f); }},
        {"click", [] { return S::noise(0.02f, 0.6f, 200.0f, 0.2f, 11u); }},
        {"button_click",
         [] {
             auto v = S::tone(1400.0f, 1100.0f, 0.05f, 0.5f, 90.0f);
             S::mix_into(v, S::noise(0.02f, 0.3f, 250.0f, 0.1f, 12u));
             return v;
         }},
        {"button_click2", [] { return S::tone(900.0f, 700.0f, 0.06f, 0.5f, 80.0f); }},
        {"button_click3", [] { return S::tone(1800.0f, 1500.0f, 0.04f, 0.45f, 110.0f); }},
        {"noise_burst", [] { return S::noise(0.3f, 0.6f, 12.0f, 0.0f, 13u); }},
        {"gunshot",
         [] {
             auto v = S::noise(0.35f, 0.9f, 14.0f, 0.35f, 21u);
             S::mix_into(v, S::tone(110.0f, 45.0f, 0.25f, 0.8f, 18.0f));
             return v;
         }},
        {"pistol_shot",
         [] {
             auto v = S::noise(0.22f, 0.85f, 22.0f, 0.25f, 22u);
             S::mix_into(v, S::tone(160.0f, 60.0f, 0.15f, 0.6f, 25.0f));
             return v;
         }},
        {"rifle_shot",
         [] {
             auto v = S::noise(0.5f, 0.9f, 9.0f, 0.45f, 23u);
             S::mix_into(v, S::tone(90.0f, 35.0f, 0.35f, 0.9f, 12.0f));
             return v;
         }},
        {"reload",
         [] {
             auto v = S::noise(0.03f, 0.6f, 150.0f, 0.1f, 31u);
             S::mix_into(v, S::tone(2200.0f, 1800.0f, 0.03f, 0.3f, 120.0f));
             // The second click starts at 0.18 seconds, long after the first has ended at 0.03, so
             // this relies on mix_into lengthening the buffer and leaving silence between the two.
             S::mix_into(v, S::noise(0.04f, 0.7f, 120.0f, 0.15f, 32u), 0.18f);
             S::mix_into(v, S::tone(1600.0f, 1300.0f, 0.04f, 0.3f, 100.0f), 0.18f);
             return v;
         }},
        {"punch",
         [] {
             auto v = S::tone(140.0f, 55.0f, 0.16f, 0.9f, 22.0f);
             S::mix_into(v, S::noise(0.06f, 0.5f, 60.0f, 0.5f, 41u));
             return v;
         }},
        {"kick",
         [] {
             auto v = S::tone(100.0f, 40.0f, 0.2f, 0.95f, 18.0f);
             S::mix_into(v, S::noise(0.08f, 0.5f, 45.0f, 0.6f, 42u));
             return v;
         }},
        {"swing",
         [] {
             // A whoosh: filtered noise that swells and fades.
             auto v = S::noise(0.25f, 0.5f, 0.0f, 0.8f, 43u);
             for (std::size_t i = 0; i < v.size(); ++i) {
                 // The factor is 0 at the first sample, 1 in the middle and almost 0 at the last,
                 // so the sound has no hard edge at either end.
                 v[i] *= std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(v.size()));
             }
             return v;
         }},
        {"impact",
         [] {
             auto v = S::noise(0.12f, 0.8f, 35.0f, 0.55f, 44u);
             S::mix_into(v, S::tone(220.0f, 90.0f, 0.1f, 0.5f, 30.0f));
             return v;
         }},
        {"footstep", [] { return S::noise(0.08f, 0.5f, 45.0f, 0.85f, 51u); }},
        {"footstep2", [] { return S::noise(0.08f, 0.5f, 50.0f, 0.8f, 52u); }},
        {"jump", [] { return S::tone(300.0f, 620.0f, 0.2f, 0.4f, 6.0f); }},
        {"land", [] { return S::noise(0.12f, 0.6f, 30.0f, 0.9f, 53u); }},
        {"pickup",
         [] {
             auto v = S::tone(660.0f, 660.0f, 0.1f, 0.35f, 8.0f);
             // The higher note enters at 0.08 seconds while the first still sounds until 0.1,
             // which joins them without a gap; the whole lasts 0.23 seconds.
             S::mix_into(v, S::tone(990.0f, 990.0f, 0.15f, 0.35f, 10.0f), 0.08f);
             return v;
         }},
        {"coin",
         [] {
             auto v = S::square(988.0f, 0.08f, 0.2f, 5.0f);
             S::mix_into(v, S::square(1319.0f, 0.3f, 0.2f, 8.0f), 0.07f);
             return v;
         }},
        {"explosion",
         [] {
             auto v = S::noise(1.4f, 0.9f, 3.0f, 0.92f, 61u);
             S::mix_into(v, S::tone(60.0f, 25.0f, 1.0f, 0.7f, 4.0f));
             return v;
         }},
        {"car_crash",
         [] {
             auto v = S::noise(0.6f, 0.9f, 7.0f, 0.6f, 62u);
             S::mix_into(v, S::tone(80.0f, 40.0f, 0.4f, 0.6f, 10.0f));
             return v;
         }},
        {"door_open", [] { return S::tone(180.0f, 320.0f, 0.35f, 0.3f, 3.0f); }},
        {"door_close",
         [] {
             auto v = S::tone(120.0f, 60.0f, 0.18f, 0.8f, 20.0f);
             S::mix_into(v, S::noise(0.05f, 0.5f, 80.0f, 0.6f, 63u));
             return v;
         }},
        {"car_horn",
         [] {
             auto v = S::square(400.0f, 0.5f, 0.2f, 0.0f);
             // Half a second holds 200 cycles of 400 Hz and 250 of 500 Hz, both whole numbers, so
             // the two waves end together at a cycle boundary.
             S::mix_into(v, S::square(500.0f, 0.5f, 0.2f, 0.0f));
             return v;
         }},
        {"engine_hum",
         [] {
             // 55 Hz and its harmonics, a whole number of cycles in one second: loops seamlessly.
             return S::wave(1.0f, [](double t) {
                 const double p = 2.0 * std::numbers::pi * 55.0 * t;
                 // The 275 Hz part has its phase swayed by up to 0.3 radians, 4 times a second.
                 // That is a whole number of sways too, so the loop still closes. The four
                 // amplitudes add up to 0.65, which stays below full scale.
                 return static_cast<float>(0.35 * std::sin(p) + 0.18 * std::sin(2.0 * p) + 0.08 * std::sin(3.0 * p) +
                                           0.04 * std::sin(5.0 * p + 0.3 * std::sin(2.0 * std::numbers::pi * 4.0 * t)));
             });
         }},
        {"siren",
         [] {
             // One sweep up and down in two seconds, 600..1200 Hz: a whole number of cycles, so it
             // loops. The phase is summed in double; in float it drifts by whole radians.
             std::vector<float> v(S::frames_for(2.0f));
             double phase = 0.0;
             for (std::size_t i = 0; i < v.size(); ++i) {
                 const double t = static_cast<double>(i) / S::kSampleRate;
                 // Gives 600 Hz at 0 seconds, 1200 at 1 and 600 again at 2. The average of 900
                 // over two seconds makes 1800 cycles, hence the whole number.
                 const double f = 900.0 - 300.0 * std::cos(std::numbers::pi * t);
                 v[i] = static_cast<float>(0.3 * std::sin(phase));
                 // With a changing pitch the phase has to be summed step by step; sin(2 pi f t)
                 // with the current f would bend the pitch wrongly. The fmod keeps the sum below
                 // one turn, so it doesn't lose precision as it grows.
                 phase = std::fmod(phase + 2.0 * std::numbers::pi * f / S::kSampleRate, 2.0 * std::numbers::pi);
             }
             return v;
         }},
        {"near_miss", [] { return S::tone(2400.0f, 900.0f, 0.18f, 0.3f, 10.0f); }},
        {"slowmo", [] { return S::tone(500.0f, 120.0f, 1.0f, 0.4f, 2.0f); }},
        {"web_shoot",
         [] {
             auto v = S::noise(0.2f, 0.5f, 15.0f, 0.05f, 71u);
             S::mix_into(v, S::tone(1800.0f, 600.0f, 0.2f, 0.2f, 12.0f));
             return v;
         }},
        {"spider_walk",
         [] {
             // Four soft ticks in 0.5 s; repeats evenly.
             std::vector<float> v(S::frames_for(0.5f), 0.0f);
             for (int k = 0; k < 4; ++k) S::mix_into(v, S::noise(0.02f, 0.35f, 200.0f, 0.5f, 72u + k), 0.125f * k);
             // The last tick starts at 0.375 and ends at 0.395 seconds. Fixing the length at 0.5
             // keeps the silence after it, so the gap across the loop equals the gaps between the
             // ticks.
             v.resize(S::frames_for(0.5f));
             return v;
         }},
        {"scream",
         [] {
             std::vector<float> v(S::frames_for(0.8f));
             double phase = 0.0;
             for (std::size_t i = 0; i < v.size(); ++i) {
                 const double t = static_cast<double>(i) / S::kSampleRate;
                 // The pitch wobbles by 60 Hz either way, 7 times a second, around a centre that
                 // sinks from 750 Hz to 590 at the end of the 0.8 seconds.
                 const double f = 750.0 + 60.0 * std::sin(2.0 * std::numbers::pi * 7.0 * t) - 200.0 * t;
                 phase = std::fmod(phase + 2.0 * std::numbers::pi * f / S::kSampleRate, 2.0 * std::numbers::pi);
                 v[i] = static_cast<float>(0.35 * (std::sin(phase) + 0.3 * std::sin(2.0 * phase))) *
                        S::envelope(i, v.size(), 1.5f);
             }
             return v;
         }},
        {"bark",
         [] {
             auto v = S::tone(520.0f, 300.0f, 0.18f, 0.5f, 10.0f);
             S::mix_into(v, S::noise(0.12f, 0.3f, 25.0f, 0.5f, 81u));
             return v;
         }},
        {"eat",
         [] {
             std::vector<float> v;
             // Starts from an empty buffer that grows with each bite: they begin at 0, 0.15 and
             // 0.3 seconds and last 0.06 each, 0.36 seconds in all.
             for (int k = 0; k < 3; ++k) S::mix_into(v, S::noise(0.06f, 0.4f, 60.0f, 0.7f, 82u + k), 0.15f * k);
             return v;
         }},
        {"win",
         [] {
             std::vector<float> v;
             const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
             // Notes start 0.12 seconds apart but last 0.25, so up to three sound together; at 0.3
             // each they add up to 0.9 at most. The last one ends at 0.61 seconds.
             for (int k = 0; k < 4; ++k) S::mix_into(v, S::tone(notes[k], notes[k], 0.25f, 0.3f, 5.0f), 0.12f * k);
             return v;
         }},
        {"lose",
         [] {
             std::vector<float> v;
             const float notes[] = {392.0f, 330.0f, 262.0f};
             // The wider spacing of 0.2 seconds lets no more than two of the 0.35 second notes
             // overlap, and the sound ends at 0.75 seconds.
             for (int k = 0; k < 3; ++k) S::mix_into(v, S::tone(notes[k], notes[k], 0.35f, 0.3f, 4.0f), 0.2f * k);
             return v;
         }},
    };
    return table;
}

}  // namespace

// Can be called from several threads: the first caller adds the recipes while others wait, and
// later calls return without adding them again.
void GameSounds::register_all() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [name, recipe] : recipes()) S::add_recipe(name, recipe);
    });
}

// Registering first means that even the very first request finds the game's own names.
vc::AudioClipRef GameSounds::get(std::string_view name) {
    register_all();
    return S::builtin(name);
}

// Returns copies in table order. As registration comes first, each name in the list can be passed
// straight to get.
std::vector<std::string> GameSounds::names() {
    register_all();
    std::vector<std::string> out;
    for (const auto& [name, _] : recipes()) out.emplace_back(name);
    return out;
}

}  // namespace content
