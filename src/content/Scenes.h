#pragma once
// Registers every scene of the game with the engine's scene manager, by name, in build order, and
// the game's sounds (GameSounds), so any component may play a clip by name.
namespace vc {
class Engine;
}

namespace content {
void register_scenes(vc::Engine& engine);
}
