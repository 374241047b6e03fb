#pragma once
// "sandbox": a small test scene with ground, buildings tagged "Buildings" with walls tagged
// "wall", a low ceiling and ramps, the hero with its camera rig and HUD, and a few city
// characters on a pavement loop. The headless runner and the windowed game load it by name.
namespace vc {
class Scene;
}

namespace content {

// Where the hero stands when the sandbox starts.
inline constexpr float kSandboxHeroStart[3] = {0.0f, 0.0f, 0.0f};

void build_sandbox(vc::Scene& scene);

}  // namespace content
