/*
 * Places a mesh in the world by shifting its unit shape by the offset and then applying the
 * object's transform, and enrols the renderer with the scene's RenderSystem while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

Bounds unit_mesh_bounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return Bounds{Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f)};
        case MeshKind::Plane:
            return Bounds{Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 0.0f, 0.5f)};
        case MeshKind::Box:
        case MeshKind::Sphere:
            break;
    }
    return Bounds{Vec3(-0.5f), Vec3(0.5f)};
}

Bounds transform_bounds(const Mat4& m, const Bounds& local) {
    // Centre and extents method: the world extents are the absolute matrix times the local extents.
    const Vec3 c = Vec3(m * Vec4(local.center(), 1.0f));
    const Vec3 e = local.extents();
    Vec3 we(0.0f);
    // In glm m[i] is column i, the image of axis i. A unit box turned 45 degrees about Y gets an X
    // extent of 0.5 * 0.707 + 0.5 * 0.707 = 0.707.
    for (int i = 0; i < 3; ++i) we += glm::abs(Vec3(m[i])) * e[i];
    return Bounds{c - we, c + we};
}

Bounds MeshRenderer::local_bounds() const {
    Bounds b = unit_mesh_bounds(mesh);
    b.min += offset;
    b.max += offset;
    return b;
}

Mat4 MeshRenderer::model_matrix() const {
    return transform().local_to_world() * glm::translate(Mat4(1.0f), offset);
}

// Starts from the unit bounds, not local_bounds(), because model_matrix() already holds the offset
// and it would count twice.
Bounds MeshRenderer::world_bounds() const {
    return transform_bounds(model_matrix(), unit_mesh_bounds(mesh));
}

void MeshRenderer::on_enable() {
    scene().system<RenderSystem>().add(this);
}
void MeshRenderer::on_disable() {
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

}  // namespace vc
