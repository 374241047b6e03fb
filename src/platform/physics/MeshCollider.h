#pragma once
// A triangle-mesh volume for level geometry (roads, floors, building shells), in the object's
// local space. Meant for static geometry; on a moving body it is used as its convex hull.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace vc {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    // Triangles whose indices fall outside the vertex list are dropped when the shape is built.
    void set_mesh(std::shared_ptr<const CollisionMesh> mesh) {
        mesh_ = std::move(mesh);
        shape_changed();
    }

    ColliderShape shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace vc
