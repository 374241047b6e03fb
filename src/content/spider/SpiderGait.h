#pragma once
// Feeds the player spider's animation controller with how fast it walks (the float "Speed"),
// so that its states, and the sound hooks their events call, follow the walk.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class SurfaceWalker;
}  // namespace vc

namespace content::spider {

class SpiderGait : public vc::Component {
public:
    vc::Weak<vc::Animator> anim;
    vc::Weak<vc::SurfaceWalker> walker;

    void update() override;
};

}  // namespace content::spider
