#pragma once
// "render_debug": a small scene of every drawable kind (meshes, textures, sun, line, particles,
// a "Player"-tagged figure and a camera) for checking the renderer by eye. Registered by the
// executable only; the game's own scenes are in src/content/.
namespace vc {
class Engine;
}

namespace app {

void register_debug_scenes(vc::Engine& engine);

}  // namespace app
