#pragma once
// The market's store buttons and labels, bound to the hero controller's store operations by
// name: the gun list (one entry per gun, named after it, opening its detail panel with the
// figures, the four upgrade buttons, the equip button and, last, the buy button), the health and
// stamina upgrade buttons, the outfits (try on, buy, wear) and the two combo sets (buy, choose).
// The market screens place the three groups in their tabs; this file only makes and binds them.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace hero {
class Player_Tps_Controller;
}

namespace content::hero {

struct StoreGroups {
    vc::GameObject* guns = nullptr;     // the gun list with its detail panels and the hero upgrades
    vc::GameObject* clothes = nullptr;  // the outfits
    vc::GameObject* combos = nullptr;   // the combo sets
};

// Makes the three groups under `market` and fills the controller's store fields. Call after the
// hero's guns and outfits are made, inside a build scope.
StoreGroups build_store_buttons(vc::Scene& scene, vc::GameObject& market, ::hero::Player_Tps_Controller& controller);

}  // namespace content::hero
