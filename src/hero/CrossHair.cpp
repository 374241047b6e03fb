/*
 * Finds the main camera at start, places the object at a fixed depth under the screen centre, then
 * turns the root.
 */
#include "hero/CrossHair.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace hero {

CrossHair::CrossHair() {
    bind("resetpos_crosshair", &CrossHair::resetpos_crosshair);
}

void CrossHair::start() {
    cam.reset(vc::Camera::main(scene()));
    // Placed before the turn, so a camera under the same root swings round together with the aim
    // point.
    resetpos_crosshair();
    transform().root().rotate(vc::Vec3{0.0f, 180.0f, 0.0f}, vc::Space::Self);
}

void CrossHair::resetpos_crosshair() {
    if (!cam) return;
    const vc::Vec3 centre{static_cast<float>(cam->pixel_width() / 2), static_cast<float>(cam->pixel_height() / 2),
                          kDistance};
    transform().set_position(cam->screen_to_world_point(centre));
}

}  // namespace hero
