#pragma once
// "sandbox": a small test scene with ground, buildings tagged "Buildings" with walls tagged
// "wall", a low ceiling and ramps, the hero and a few city characters on a pavement loop.
namespace vc {
class Scene;
}

namespace content {
void build_sandbox(vc::Scene& scene);
}
