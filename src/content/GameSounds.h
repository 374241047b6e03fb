#pragma once
// The game's sounds: one named recipe per clip, built from the synthesis blocks of the engine
// (vc::ClipSynth). Designer data names them ("gunshot", "punch", "footstep", "engine_hum", ...).
// Loop-friendly clips ("engine_hum", "siren", "spider_walk") hold whole cycles so they repeat
// without a click.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

class GameSounds {
public:
    // Registers every recipe with vc::ClipSynth, once per run; later calls do nothing. The game
    // calls it at start, so any component may play a clip by name.
    static void register_all();
    // The clip of that name (registering first); null for a name the game has no recipe for.
    static vc::AudioClipRef get(std::string_view name);
    // Every name, registering first.
    static std::vector<std::string> names();
};

}  // namespace content
