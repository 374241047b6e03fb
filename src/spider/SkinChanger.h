#pragma once
// Shows the chosen skin on the player spider: at creation, the skin at the stored choice
// ("SelectedSP") is switched on and every other one off.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class SkinChanger : public vc::Component {
public:
    std::vector<vc::Weak<vc::GameObject>> skins;  // in the selection screen's order
    std::int32_t ss = 0;

    void awake() override;
};

}  // namespace spider
