#pragma once
// The city's in-game tutorial on a play that came in through the menu: the tutorial canvas with
// its explanation steps, the guidance markers beside the controls the steps teach (each one set
// on the component whose control reacts to it), and the one-shot tips on the pavement near the
// hero's start. A step whose marker's owner is not in the scene is left out, so the tutorial never
// waits for a control that cannot answer.
#include <string>

namespace vc {
class Engine;
class Scene;
}  // namespace vc
namespace content::hero {
struct HeroParts;
}

namespace content::ui {

// Call inside the city's build scope, after the hero, its HUD, the game menus and the story.
void build_city_tutorial(vc::Scene& scene, const hero::HeroParts& hero);

// "tutorial=<confirmed steps>/<steps> tutorial_mode=0|1 tips=<seen>/<tips>" for the headless summary;
// empty when the scene has no tutorial.
std::string tutorial_summary(vc::Engine& engine);

}  // namespace content::ui
