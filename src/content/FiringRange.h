#pragma once
// "firing_range": a scene for seeing the guns by eye and in the screenshot test. The hero stands
// on open ground facing a wall, a gangster between; a trigger hand (FiringRangeTrigger) picks the
// rifle and holds "Fire" as the player's devices would, and the range keeps its clip from running
// dry, so the muzzle flashes and tracers keep coming.
#include "platform/core/Component.h"

namespace vc {
class Scene;
}

namespace content {

class FiringRangeTrigger : public vc::Component {
public:
    float pick_at = 0.2f;  // seconds of game time
    float fire_from = 0.6f;
    void update() override;
};

void build_firing_range(vc::Scene& scene);

}  // namespace content
