#pragma once
// The father with his spoon: catches the spider within 1.0, and the level is lost 1.5 seconds
// later. Catching shows the spoon and the attack view and takes the player's camera away.
#include "spider/Catcher.h"

namespace vc {
class Camera;
}

namespace spider {

class NPC : public Catcher {
public:
    vc::Weak<vc::GameObject>& uncle = person_;
    vc::Weak<vc::SplineMover>& dadmove = path_;
    vc::Weak<vc::Animator>& anim = anim_;
    vc::Weak<vc::GameObject>& lost = panel_;
    vc::Weak<vc::GameObject>& spider = player;
    vc::Weak<vc::GameObject> spoon, dadAttack;
    vc::Weak<vc::Camera> came;

    NPC();

protected:
    void attack() override;
};

}  // namespace spider
