/*
 * Each late update first puts the marker back on its stored home and only then measures the
 * distance, so the pull of one frame never feeds into the next.
 */
#include "ui/Clamped_inside_minimap.h"

#include "platform/core/Transform.h"

namespace ui {

void Clamped_inside_minimap::start() {
    vc::Transform* parent = transform().parent();
    const vc::Vec3 home = parent ? parent->position() : transform().position();
    TempV3 = vc::Vec3(home.x, transform().position().y, home.z);
    transform().set_position(TempV3);
}

void Clamped_inside_minimap::late_update() {
    transform().set_position(TempV3);
    if (!player) return;
    centerPosition = player->root().position();
    centerPosition.y = kCentreHeight;
    const vc::Vec3 offset = transform().position() - centerPosition;
    const float d = glm::length(offset);
    if (d > MinimapSize) {
        // Scales the offset down to the radius: with a size of 40 and an offset of (48, 0, 64), d
        // is 80, the factor is 0.5 and the result is (24, 0, 32).
        fromOriginToObject = offset * (MinimapSize / d);
        transform().set_position(centerPosition + fromOriginToObject);
    }
}

}  // namespace ui
