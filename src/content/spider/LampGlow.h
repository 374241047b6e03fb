#pragma once
// A lamp's bulb shows its light's intensity: the bulb's colour follows the light on the lamp.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Light;
class MeshRenderer;
}  // namespace vc

namespace content::spider {

class LampGlow : public vc::Component {
public:
    vc::Weak<vc::Light> light;
    vc::Weak<vc::MeshRenderer> bulb;
    vc::Color color{1.0f, 0.85f, 0.55f, 1.0f};
    float full = 2.5f;  // the intensity shown at full colour

    void update() override;
};

}  // namespace content::spider
