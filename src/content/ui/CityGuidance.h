#pragma once
// What the way in adds to the city "first": the minimap (a top-down camera of the streets around
// the hero in a corner, with the mission destination's marker held inside its radius) and, when
// the city was chosen from the menu, the in-game tutorial's panel and steps.
namespace vc {
class Scene;
}
namespace content::hero {
struct HeroParts;
}

namespace content::ui {

// The layer only the minimap's marker camera draws.
inline constexpr int kMinimapMarkerLayer = 28;

// Call inside the city's build scope, after the hero and the story are built.
void build_city_guidance(vc::Scene& scene, const hero::HeroParts& hero);

}  // namespace content::ui
