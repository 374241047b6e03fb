#pragma once
// "garage": a yard with a few walls and one car driven directly by `CarController` on the axes
// "Vertical" (throttle) and "Horizontal" (steering), followed by a `CarCam` that pulls in before
// the walls. No city, no hero.
namespace vc {
class Scene;
}

namespace content {

void build_garage(vc::Scene& scene);

}  // namespace content
