#pragma once
// The city's pause and settings screens: a pause button on the gameplay screen (with the money
// offer beside it), the pause panel (balance, offer, resume, collect, settings, restart) and the
// settings panel with the four graphics-quality presets, all run by one UI_Manager.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace ui {
class UI_Manager;
}

namespace content::city {
struct CityValues;
}

namespace content::ui {

// `player_cam` is the hero's camera object (may be null). Call inside a build scope.
::ui::UI_Manager& build_game_menus(vc::Scene& scene, const content::city::CityValues& values,
                                   vc::GameObject* player_cam);

}  // namespace content::ui
