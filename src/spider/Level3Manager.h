#pragma once
// The drop place of level 3's egg: delivering it completes the level and stores its flag.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Level3Manager : public vc::Component {
public:
    vc::Weak<vc::GameObject> egg, box, player, levelcomplete;
    std::string level3End = "endLevel3";  // the flag the level manager acts on
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace spider
