#pragma once
// On the player spider: the egg pick-ups and the finish volumes of levels 2 to 5. While a body
// with one of the tags stays in the spider's trigger volume its row applies every physics step
// (each row can be applied again without harm). A finish stores its completion flag at once,
// before the player presses continue, so leaving the scene still keeps the level reached.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Level2Manage : public vc::Component {
public:
    vc::Weak<vc::GameObject> egg1, egg2, egg3, EgG, L4Egg, L5Egg;
    vc::Weak<vc::GameObject> finishPoint, firstPick, pickUP, DropUp, lvl4drop, l5drop, L5drop;
    vc::Weak<vc::GameObject> spider;  // what a carried egg is put under
    vc::Weak<vc::Collider> safezone, l5E;
    vc::Weak<vc::GameObject> level2Complete, level4comp, level5complete;
    std::int32_t count = 0;
    // Designer texts stored as completion flags; they equal what the level manager acts on.
    std::string level2end = "EndLevel2";
    std::string level4end = "EndLevel4";
    std::string level5end = "EndLevel5";

    void on_trigger_stay(vc::Collider& other) override;

private:
    void carry(vc::Weak<vc::GameObject>& egg);
    void hold(vc::Weak<vc::GameObject>& egg);
    void pop_up(vc::Weak<vc::GameObject>& panel);
};

}  // namespace spider
