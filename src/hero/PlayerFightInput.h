#pragma once
// The player's fighting controls on the hero: turns the buttons that the keyboard, mouse, game
// controller and on-screen controls hold ("Fire", "Reload", "Laser", "Punch", "Kick", "Guns",
// "Gun1" to "Gun3") into the hero controller's operations and its animation parameters. Firing
// and reloading run through the hero's animations: holding "Fire" plays the held gun's firing
// animation, whose events fire the shots; "Reload" plays the reload, whose end fills the clip.
// "Punch" chooses the first combo set when a gun is held and plays the set's next attack.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace hero {

class Player_Tps_Controller;

class PlayerFightInput : public vc::Component {
public:
    vc::Weak<vc::GameObject> combo1_icon;  // the icon shown when "Punch" picks the first set
    std::vector<std::string> rifles;       // guns held with both hands (the rifle equip animation)
    float kick_reach = 2.0f;               // a traffic car this near shows the super-kick button

    void start() override;
    void update() override;

private:
    void equip(int index);
    vc::Weak<Player_Tps_Controller> hero_;
    bool laser_on_ = false;
    bool was_reloading_ = false;
    static constexpr float kFireTap = 0.1f;  // seconds a tap of "Fire" holds the firing loop
    float fire_tap_ = 0.0f;
};

}  // namespace hero
