#pragma once
// Draws a procedural mesh (box, sphere, capsule, cylinder, plane) at its object's transform.
// Unit sizes: box 1x1x1, sphere diameter 1, capsule and cylinder 2 high and 1 across (like a
// standing person's collision volume), plane 1x1 in XZ facing up; the transform's scale sizes them.
// The material's main texture is a name looked up in the scene's texture library, so outfits
// swap it at run time by assigning a new name.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane };

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string main_texture;        // empty: plain colour
    Vec2 texture_scale{1.0f, 1.0f};  // repeats across the mesh
    bool unlit = false;              // ignores the sun (signs, markers)
    // Darkens a box towards its bottom face, 0 (none) to 1, fading to none at its top (shaded at
    // the corners): the shade where a building's street floor meets the pavement, which open sky
    // reaches less.
    float base_occlusion = 0.0f;
};

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(MeshKind kind = MeshKind::Box, Color color = {}) : mesh(kind) { material.color = color; }

    MeshKind mesh;
    Material material;
    Vec3 offset{0.0f};  // local offset of the mesh from the object's pivot (e.g. feet pivot)

    // Bounds of the unit mesh in the object's local space (offset included).
    Bounds local_bounds() const;
    // Axis-aligned bounds of the drawn mesh in world space.
    Bounds world_bounds() const;
    Mat4 model_matrix() const;

    void on_enable() override;
    void on_disable() override;
};

// Bounds of a mesh kind at unit size around the origin.
Bounds unit_mesh_bounds(MeshKind kind);
// Transforms a local box by a matrix into world axis-aligned bounds.
Bounds transform_bounds(const Mat4& m, const Bounds& local);

}  // namespace vc
