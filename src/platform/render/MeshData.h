#pragma once
// Triangle geometry of the procedural mesh kinds at unit size (see MeshRenderer.h), with
// outward normals and texture coordinates; triangles wind counter-clockwise seen from outside
// in the engine's +Z-forward world. Built once per kind by the renderer.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData build_mesh(MeshKind kind, int segments = 16);

}  // namespace vc
