/*
 * Builds the vertex and index lists of the unit meshes by appending parts to one MeshData.
 * build_mesh picks the parts: boxes and planes come from add_quad, spheres and capsules from a
 * half-circle profile spun by add_lathe, and cylinders from a lathed wall closed by two discs.
 * Each helper notes the vertex count before it appends and offsets its indices by that, so parts
 * can follow one another in any order.
 */
#include "platform/render/MeshData.h"

namespace vc {

namespace {

constexpr float kPi = 3.14159265f;

void add_quad(MeshData& m, Vec3 c, Vec3 u, Vec3 v, Vec3 n) {
    // Corners c ± u ± v; the winding follows the normal.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({c - u - v, n, {0, 0}});
    m.vertices.push_back({c + u - v, n, {1, 0}});
    m.vertices.push_back({c + u + v, n, {1, 1}});
    m.vertices.push_back({c - u + v, n, {0, 1}});
    // For the plane, u is +X and v is +Z, so their cross product points down, against the upward
    // normal, and the second index order is used.
    const bool flip = dot(cross(u, v), n) < 0.0f;
    if (!flip)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A surface of revolution around Y from a profile of (radius, height) points, bottom to top.
void add_lathe(MeshData& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // Runs to segments inclusive: the last column repeats the first position with u = 1
        // instead of 0, so the texture does not run backwards across the seam. With 16 segments a
        // row has 17 vertices, which is the stride below.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vec3 p(profile[r].x * ca, profile[r].y, profile[r].x * sa);
            const Vec3 n = normalized(Vec3(normals[r].x * ca, normals[r].y, normals[r].x * sa));
            // V follows the row number, not the height. The profile needs at least two rows, as
            // one would make the divisor zero.
            m.vertices.push_back({p, n, {static_cast<float>(s) / segments, static_cast<float>(r) / (rows - 1)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Here a and b are the same column on neighbouring rows. At angle 0, a to b runs along
            // +Y and a to a + 1 towards +Z; their cross product is +X, away from the axis, so the
            // triangles face outwards.
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// The rim has its own vertices instead of sharing the wall's, because its normals point straight
// up or down while the wall's point sideways.
void add_disc(MeshData& m, float y, float radius, bool up, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({Vec3(radius * std::cos(a), y, radius * std::sin(a)),
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    // Rim order turns from +X towards +Z, whose cross product is -Y, so it faces down as it stands
    // and the upper disc reverses it.
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

}  // namespace

MeshData build_mesh(MeshKind kind, int segments) {
    // Four segments give two rings per hemisphere below, so the divisions by rings are never by
    // zero.
    segments = std::max(segments, 4);
    MeshData m;
    switch (kind) {
        case MeshKind::Box: {
            const float h = 0.5f;
            for (int axis = 0; axis < 3; ++axis) {
                for (int sign = -1; sign <= 1; sign += 2) {
                    Vec3 n(0.0f);
                    n[axis] = static_cast<float>(sign);
                    Vec3 u(0.0f), v(0.0f);
                    u[(axis + 1) % 3] = h;
                    v[(axis + 2) % 3] = h;
                    add_quad(m, n * h, u, v, n);
                }
            }
            break;
        }
        case MeshKind::Plane:
            add_quad(m, Vec3(0.0f), Vec3(0.5f, 0, 0), Vec3(0, 0, 0.5f), kUp);
            break;
        case MeshKind::Sphere:
        case MeshKind::Capsule: {
            // Two hemispheres of radius 0.5, apart by 0 (sphere) or 1 (capsule, 2 high in total).
            const float half = kind == MeshKind::Sphere ? 0.0f : 0.5f;
            const int rings = segments / 2;
            // With 16 segments each hemisphere has 8 rings: the sphere gets 9 + 8 = 17 rows, the
            // capsule 9 + 9 = 18.
            std::vector<Vec2> profile, normals;
            for (int i = 0; i <= rings; ++i) {  // bottom hemisphere
                const float a = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / rings;
                profile.push_back({0.5f * std::cos(a), -half + 0.5f * std::sin(a)});
                normals.push_back({std::cos(a), std::sin(a)});
            }
            // The sphere's hemispheres meet in one ring; the capsule's are a cylinder apart.
            for (int i = kind == MeshKind::Sphere ? 1 : 0; i <= rings; ++i) {  // top hemisphere
                const float a = (kPi / 2) * static_cast<float>(i) / rings;
                profile.push_back({0.5f * std::cos(a), half + 0.5f * std::sin(a)});
                normals.push_back({std::cos(a), std::sin(a)});
            }
            add_lathe(m, profile, normals, segments);
            break;
        }
        case MeshKind::Cylinder:
            add_lathe(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, segments);
            add_disc(m, 1.0f, 0.5f, true, segments);
            add_disc(m, -1.0f, 0.5f, false, segments);
            break;
    }
    return m;
}

}  // namespace vc
