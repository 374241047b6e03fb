#pragma once
// Headless runs of the sandbox: the hero walks and runs under a scripted input, and the run's
// summary line ends with where the hero stopped and its stamina. The executable asks for this
// before a headless run; windowed runs never script the hero.
#include <functional>
#include <string>

namespace vc {
class Engine;
}

namespace content {

// Turns the scripted input on for the scenes loaded from now on and returns the summary text maker.
std::function<std::string(vc::Engine&)> headless_hero_run();
bool headless_hero_script_enabled();
// "hero_pos=(x,y,z) hero_stamina=s", or empty when the scene has no hero.
std::string hero_summary(vc::Engine& engine);

}  // namespace content
