/*
 * Gathers world-space triangles and box volumes into flat arrays for a navigation build.
 * add_triangles extends the vertex, index and area lists together. Both box forms end in the
 * matrix one, which sends twelve triangles through add_triangles and then records the box's inside
 * as a convex footprint with a height range.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace vc {

namespace {
// An area out of range takes the nearest valid one, so its triangle is kept.
int clamp_area(int area) {
    return std::clamp(area, 0, kNavMaxAreas - 1);
}

// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (1,1) gives 1. Zero means they lie
// on one line.
float cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (monotone chain), counter-clockwise in (x, z).
std::vector<Vec2> convex_hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    // Builds the lower chain from left to right. The test drops points on a line and repeats as
    // well, so the eight corners of an upright box, which fall in four pairs, leave four points.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross2(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
        h[k++] = p[i];
    }
    // Walks back for the upper chain; t keeps the finished lower chain from being popped.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross2(h[k - 2], h[k - 1], p[i - 1]) <= 0.0f) --k;
        h[k++] = p[i - 1];
    }
    // The last point added is the first one again, so it is cut off.
    h.resize(k - 1);
    return h;
}
}  // namespace

void NavGeometry::add_triangles(std::span<const Vec3> vertices, std::span<const int> indices, int area) {
    // Taken before the vertices are appended: with 8 already stored, the caller's index 2 becomes
    // 10.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vec3& v : vertices) {
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    const int count = static_cast<int>(vertices.size());
    // One or two indices left over at the end form no triangle and are ignored.
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A bad index would make the builder read outside the vertex list; drop the triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        // Added only for triangles that were kept, so areas_ stays in step with the index triples.
        areas_.push_back(static_cast<unsigned char>(clamp_area(area)));
    }
}

void NavGeometry::add_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation, int area) {
    // The matrix form expects a cube one unit wide, so half extents are doubled: 2 becomes a scale
    // of 4 and corners at plus and minus 2.
    const Mat4 m =
        glm::translate(Mat4(1.0f), center) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), half_extents * 2.0f);
    add_box(m, area);
}

void NavGeometry::add_box(const Mat4& m, int area) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 0 and 2 set, giving (0.5, -0.5, 0.5).
        const Vec4 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f};
        corners[i] = Vec3(m * local);
    }
    // Bit 0 = +x, bit 1 = +y, bit 2 = +z. Faces wound counter-clockwise seen from outside.
    static constexpr int kFaces[] = {
        2, 6, 7, 2, 7, 3,  // +y (top)
        0, 1, 5, 0, 5, 4,  // -y
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    add_triangles(corners, kFaces, area);

    Solid solid;
    std::vector<Vec2> ground;
    solid.min_y = corners[0].y;
    solid.max_y = corners[0].y;
    for (const Vec3& v : corners) {
        ground.emplace_back(v.x, v.z);
        solid.min_y = std::min(solid.min_y, v.y);
        solid.max_y = std::max(solid.max_y, v.y);
    }
    // All eight corners go in, so a tilted box gets the outline of its whole shadow.
    solid.footprint = convex_hull(std::move(ground));
    if (solid.footprint.size() < 3) return;  // a flat or degenerate box has no inside
    solid.min_xz = solid.max_xz = solid.footprint[0];
    for (const Vec2& v : solid.footprint) {
        solid.min_xz = glm::min(solid.min_xz, v);
        solid.max_xz = glm::max(solid.max_xz, v);
    }
    solids_.push_back(std::move(solid));
}

void NavGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
    solids_.clear();
}

Bounds NavGeometry::bounds() const {
    if (vertices_.empty()) return {};
    constexpr float inf = std::numeric_limits<float>::max();
    // Starts inside out so that the first vertex sets both corners.
    Bounds b{Vec3{inf}, Vec3{-inf}};
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        b.encapsulate(Vec3{vertices_[i], vertices_[i + 1], vertices_[i + 2]});
    }
    return b;
}

}  // namespace vc
