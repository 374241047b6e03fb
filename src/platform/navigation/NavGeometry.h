#pragma once
// World-space triangle soup that a navigation surface is built from. The navigation world fills
// one from the scene's static colliders; tests and tools may add shapes directly. Each triangle
// carries an area (NavTypes.h); triangles steeper than the build's max slope are never walkable.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavGeometry {
public:
    // Triangles as index triples into `vertices`, wound counter-clockwise seen from the side they
    // face (as renderers and the physics world use). Down-facing triangles are never walkable.
    void add_triangles(std::span<const Vec3> vertices, std::span<const int> indices, int area = kNavWalkableArea);
    // A solid box: its top is walkable ground, its sides are walls, and nothing inside it is
    // walkable (a triangle soup alone would leave a closed-off floor inside a building).
    void add_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation = kIdentity,
                 int area = kNavWalkableArea);
    // A box given by a world matrix applied to the unit cube [-0.5, 0.5]^3 (scaled colliders).
    void add_box(const Mat4& world_from_unit_cube, int area = kNavWalkableArea);
    void clear();

    bool empty() const { return indices_.empty(); }
    std::size_t triangle_count() const { return indices_.size() / 3; }
    Bounds bounds() const;

    const std::vector<float>& vertex_data() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<unsigned char>& areas() const { return areas_; }  // one per triangle

    // The inside of a solid: a convex footprint on the ground plane (x, z) between two heights.
    struct Solid {
        std::vector<Vec2> footprint;  // convex, counter-clockwise
        float min_y = 0.0f;
        float max_y = 0.0f;
        Vec2 min_xz{0.0f}, max_xz{0.0f};
    };
    const std::vector<Solid>& solids() const { return solids_; }

private:
    std::vector<Solid> solids_;
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<unsigned char> areas_;
};

}  // namespace vc
