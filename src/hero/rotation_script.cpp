/*
 * Turns per frame, not per second: 60 frames a second give 30 degrees.
 */
#include "hero/rotation_script.h"

#include "platform/core/Transform.h"

namespace hero {

void rotation_script::update() {
    transform().rotate(vc::Vec3{0.0f, 0.5f, 0.0f}, vc::Space::Self);
}

}  // namespace hero
