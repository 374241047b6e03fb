#pragma once
// The scene "lineup": one character of every kind side by side in the sun, faces to the camera,
// with a suited figure at the end, for checking the characters' looks by eye and in a
// screenshot test.
namespace vc {
class Scene;
}

namespace content::characters {

void build_lineup(vc::Scene& scene);

}  // namespace content::characters
