/*
 * Enrols the light with the scene's RenderSystem while it is enabled and takes its direction from
 * the transform, normalised to unit length.
 */
#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

Vec3 Light::direction() const {
    return normalized(transform().forward());
}

void Light::on_enable() {
    scene().system<RenderSystem>().add(this);
}
void Light::on_disable() {
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

}  // namespace vc
