#pragma once
// The HUD pieces of the hero controller: health and stamina bars with their labels, the money
// labels and notices, the health and stamina offers, the revive panel, and the market's price
// labels. Buttons call the controller's operations by name. The starting cash label belongs to
// a Cash_Manager on the same canvas.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace hero {
class Player_Tps_Controller;
}

namespace content::hero {

// The canvas with its Cash_Manager; made before the hero so the starting cash starts first.
vc::GameObject& build_hud_canvas(vc::Scene& scene);
// Everything else on that canvas, bound to the hero's controller.
void build_hero_hud(vc::Scene& scene, vc::GameObject& canvas, ::hero::Player_Tps_Controller& controller);

}  // namespace content::hero
