#pragma once
// On each entry of the market's gun list: pressing the entry opens its detail panel and closes
// the other entries' panels. The button that is the last child of a panel (its buy or equip
// button) is usable only while that panel is the one open. In the tutorial the pistol's entry
// hands over to the money and buy markers.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Weak.h"

namespace hero {

class gun_on : public vc::Component {
public:
    gun_on();

    vc::Weak<vc::GameObject> gun_detail;                                                // this entry's detail panel
    std::vector<vc::Weak<vc::GameObject>> other_gun_details;                            // the other entries' panels
    vc::Weak<vc::GameObject> pistol_btn_guidence, pistol_buy_guidence, money_guidence;  // tutorial markers

    void press();
};

}  // namespace hero
