#pragma once
// On a destination marker drawn in the minimap, a child of the target it marks: holds the marker
// over the spot where its parent stood at start-up and, when that is farther from the hero than
// the minimap's radius, pulls it in to the radius along the line from the hero (at height -20)
// towards it, so a far destination shows at the minimap's edge.
// The marker's height is its start-up height every frame: a clamped height is never taken as the
// next frame's home, so a marker held at the edge for a while does not sink a little more each
// frame and stay sunk after it is let go.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {
class Transform;
}

namespace ui {

class Clamped_inside_minimap : public vc::Component {
public:
    static constexpr float kCentreHeight = -20.0f;

    // Designer values.
    vc::Transform* player = nullptr;
    float MinimapSize = 40.0f;

    // Run-time state.
    vc::Vec3 TempV3{0.0f};
    vc::Vec3 centerPosition{0.0f};
    vc::Vec3 fromOriginToObject{0.0f};

    void start() override;
    void late_update() override;
};

}  // namespace ui
