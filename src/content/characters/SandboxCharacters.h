#pragma once
// The city characters placed in the sandbox scene, with their pavement loop.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class Engine;
class GameObject;
class Scene;
}  // namespace vc

namespace content::characters {

// A closed path loop (a `Path_maker`) whose nodes stand at `points`, in order.
vc::GameObject& make_pavement_loop(vc::Scene& scene, const std::string& name, const std::vector<vc::Vec3>& points);
// The pavement loop, six characters on it, the stand-in for the population manager and, 8 seconds
// in, a scripted attack by the hero on a civilian and a gangster.
void populate_sandbox(vc::Scene& scene);
// One line for the headless runner: how many characters are out and what they do.
std::string sandbox_summary(vc::Engine& engine);

}  // namespace content::characters
