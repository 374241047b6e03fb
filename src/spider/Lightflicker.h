#pragma once
// A flickering light: each frame its intensity is a blend from `minFlickerIntensity` to
// `maxFlickerIntensity` weighted by smooth noise along game time; each light reads its own row
// of the noise (`randomintensity`, drawn from 0 to 6 at creation), so lights flicker apart.
#include "platform/core/Component.h"

namespace spider {

class Lightflicker : public vc::Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    int randomintensity = 0;

    void awake() override;
    void update() override;
};

}  // namespace spider
