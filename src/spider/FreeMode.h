#pragma once
// Free play after the story: at creation the map comes on, the three people walk their paths
// and the free-play banner shows for 6 seconds.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class SplineMover;
}  // namespace vc

namespace spider {

class FreeMode : public vc::Component {
public:
    vc::Weak<vc::GameObject> map, freemodde;
    vc::Weak<vc::SplineMover> girl, woman, boy;
    vc::Weak<vc::Animator> larki, larka, aunti;

    FreeMode();
    void awake() override;
    void off();
};

}  // namespace spider
