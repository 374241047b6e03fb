#pragma once
// The city's market: a lit room away from the streets with its own camera and a preview model of
// the hero on a stage, and over it the market screen (balance, money offer, exit) with three tabs
// (guns, clothes, melee combos). Also the market and instant-buy buttons of the gameplay screen,
// the instant-buy panel and the tutorial's guidance markers of the market steps. Every panel and
// button is bound by name to the UI_Manager, the hero controller's store operations or the
// preview model's components.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace ui {
class UI_Manager;
}

namespace content::hero {
struct HeroParts;
}

namespace content::ui {

// Where the room stands: below the city's ground, out of every street camera's sight.
inline constexpr float kMarketRoomDepth = -400.0f;

// Call inside the city's build scope, after the hero and the game menus are built.
vc::GameObject& build_market_room(vc::Scene& scene, ::ui::UI_Manager& menus, const hero::HeroParts& hero);

}  // namespace content::ui
