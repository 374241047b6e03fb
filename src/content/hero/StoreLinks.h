#pragma once
// What links the hero's store to the market's screens once both are built: each entry of the
// market's gun list (a button named after its gun) gets its `gun_on`, which opens the entry's
// detail panel ("<gun>Detail") and closes the others, the pistol's entry with the tutorial's
// marker of the pistol step; and the market's preview model becomes the hero's
// `Player_clone_render_market`, which wears an owned outfit chosen in the market.
namespace vc {
class Scene;
}

namespace hero {
class Player_Tps_Controller;
}
namespace ui {
class UI_Manager;
}

namespace content::hero {

// Entries, panels or a preview model that are not there are skipped.
void link_store_to_market(vc::Scene& scene, ::ui::UI_Manager& market, ::hero::Player_Tps_Controller& controller);

}  // namespace content::hero
