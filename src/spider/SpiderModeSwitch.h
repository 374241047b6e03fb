#pragma once
// Hands control between the player's spider and the wall-walking package's self-wandering
// spider: "Tab" toggles the two controllers and their two cameras. At creation a clash is
// settled: both on, the player's wins; both off, the player's is switched on.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Camera;
class SurfaceWanderer;
}  // namespace vc

namespace spider {

class SpiderController;

class SpiderModeSwitch : public vc::Component {
public:
    vc::Weak<SpiderController> player;
    vc::Weak<vc::SurfaceWanderer> wanderer;
    vc::Weak<vc::Camera> player_camera;
    vc::Weak<vc::Camera> wander_camera;

    void awake() override;
    void update() override;
    // What "Tab" does.
    void toggle();
};

}  // namespace spider
