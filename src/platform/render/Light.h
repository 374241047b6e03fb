#pragma once
// The sun: a directional light shining along its object's forward direction. The renderer uses
// the first enabled one; without any, a default sun from above and behind the view is used.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

enum class LightKind { Directional };

class Light : public Component {
public:
    LightKind kind = LightKind::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    Vec3 direction() const;  // the way the light travels, unit length

    void on_enable() override;
    void on_disable() override;
};

}  // namespace vc
