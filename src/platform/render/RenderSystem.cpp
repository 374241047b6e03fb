#include "platform/render/RenderSystem.h"

#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace vc {

void RenderSystem::late_update(float dt) {
    // Copy: an effect may be switched off by another's update in the future; the list must not shift under us.
    const std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* p : systems) p->simulate(dt);
}

Light* RenderSystem::sun() const {
    for (Light* l : lights_) {
        if (l->kind == LightKind::Directional) return l;
    }
    return nullptr;
}

}  // namespace vc
