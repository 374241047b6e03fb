/*
 * Works out where a flat ground shadow lies, from the object's pivot and, when there is a rig with
 * bones, from its hips and lowest bone. The component is registered with the render system only
 * while it is enabled.
 */
#include "platform/render/BlobShadow.h"

#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

Vec3 BlobShadow::centre() const {
    // The pivot stands on the ground; keep the shadow a hair above it.
    const Vec3 pivot = transform().position();
    const float ground = pivot.y + 0.015f;
    HumanoidRig* rig = game_object().get_component<HumanoidRig>();
    if (!rig || !rig->has_bones()) return Vec3(pivot.x, ground, pivot.z);
    float low = 1e30f;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        low = std::min(low, rig->get_bone_transform(static_cast<HumanBone>(i))->position().y);
    }
    const Vec3 hips = rig->get_bone_transform(HumanBone::Hips)->position();
    // With radius 0.5 the drop is 0.035, so a lowest bone 0.1 above the pivot puts the shadow
    // 0.065 above it.
    return Vec3(hips.x, std::max(low - 0.07f * radius, ground), hips.z);
}

void BlobShadow::on_enable() {
    scene().system<RenderSystem>().add(this);
}
void BlobShadow::on_disable() {
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

}  // namespace vc
