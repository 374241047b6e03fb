/*
 * Reduces the layout's streets to two sorted lists of centre lines and finds driving routes over
 * them. `route` snaps both ends to their nearest street, picks the corners by whether those
 * streets are the same, parallel or crossing, and drops corners that nearly coincide. Distances
 * are taken on the ground plane; height is only carried along.
 */
#include "content/city/StreetGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::city {

namespace {
// Several street pieces can share a centre line; those within 0.01 of a known line add nothing, so
// 54.005 after 54 is skipped.
void add_unique(std::vector<float>& lines, float v) {
    for (float l : lines) {
        if (std::abs(l - v) < 0.01f) return;
    }
    lines.push_back(v);
}
}  // namespace

StreetGrid::StreetGrid(const CityLayout& city) {
    // Starting from the opposite extremes lets the first street set the bounds. A direction
    // without streets keeps them reversed, which `route` never reaches because it stops on
    // `empty()`.
    min_x_ = min_z_ = std::numeric_limits<float>::max();
    max_x_ = max_z_ = std::numeric_limits<float>::lowest();
    for (const StreetPlan& s : city.streets) {
        const float half = s.length * 0.5f;
        if (s.along_x) {
            add_unique(z_lines_, s.centre.z);
            min_x_ = std::min(min_x_, s.centre.x - half);
            max_x_ = std::max(max_x_, s.centre.x + half);
        } else {
            add_unique(x_lines_, s.centre.x);
            min_z_ = std::min(min_z_, s.centre.z - half);
            max_z_ = std::max(max_z_, s.centre.z + half);
        }
    }
    std::sort(x_lines_.begin(), x_lines_.end());
    std::sort(z_lines_.begin(), z_lines_.end());
}

// `lines` must not be empty, since `front()` is read at once. On a tie the earlier line wins: with
// 0 and 54, a value of 27 gives 0.
float StreetGrid::nearest_of(const std::vector<float>& lines, float v) {
    float best = lines.front();
    for (float l : lines) {
        if (std::abs(l - v) < std::abs(best - v)) best = l;
    }
    return best;
}

StreetGrid::OnStreet StreetGrid::nearest(const vc::Vec3& p) const {
    const float x = nearest_of(x_lines_, p.x);
    const float z = nearest_of(z_lines_, p.z);
    OnStreet s;
    // From (10, 50) with lines x = 0 and z = 54 the distances are 10 and 4, so the place is (10,
    // 54) on the z line. A tie takes the x line.
    if (std::abs(x - p.x) <= std::abs(z - p.z)) {
        s.on_x_line = true;
        s.line = x;
        // A point beyond the end of the streets is pulled back to the grid's edge.
        s.at = vc::Vec3{x, p.y, std::clamp(p.z, min_z_, max_z_)};
    } else {
        s.line = z;
        s.at = vc::Vec3{std::clamp(p.x, min_x_, max_x_), p.y, z};
    }
    return s;
}

std::vector<vc::Vec3> StreetGrid::route(const vc::Vec3& from, const vc::Vec3& to) const {
    if (empty()) return {};
    const OnStreet a = nearest(from);
    const OnStreet b = nearest(to);
    std::vector<vc::Vec3> corners{a.at};
    const float y = from.y;
    if (a.on_x_line == b.on_x_line) {
        // Two places on the same street need no corner between them.
        if (std::abs(a.line - b.line) > 0.01f) {
            // Two parallel streets: across on the crossing street that wastes the least.
            if (a.on_x_line) {
                float best = z_lines_.front();
                for (float z : z_lines_) {
                    // The cost is the distance driven along both streets. From z 10 to z 40 with
                    // crossings at 0 and 54 it is 50 against 58, so 0 is taken; a crossing between
                    // the two would cost only 30.
                    if (std::abs(a.at.z - z) + std::abs(b.at.z - z) < std::abs(a.at.z - best) + std::abs(b.at.z - best))
                        best = z;
                }
                corners.push_back({a.line, y, best});
                corners.push_back({b.line, y, best});
            } else {
                float best = x_lines_.front();
                for (float x : x_lines_) {
                    if (std::abs(a.at.x - x) + std::abs(b.at.x - x) < std::abs(a.at.x - best) + std::abs(b.at.x - best))
                        best = x;
                }
                corners.push_back({best, y, a.line});
                corners.push_back({best, y, b.line});
            }
        }
    } else if (a.on_x_line) {
        // Streets at right angles meet once, at the x of one and the z of the other.
        corners.push_back({a.line, y, b.line});
    } else {
        corners.push_back({b.line, y, a.line});
    }
    corners.push_back(b.at);
    corners.push_back(to);
    // Corners on top of each other (a place already on its street) are one corner.
    std::vector<vc::Vec3> out;
    vc::Vec3 last = from;
    for (const vc::Vec3& c : corners) {
        // Measured from the previous corner, kept or not, beginning at `from`. The goal itself is
        // also left out when it lies within 0.5 of the corner before it.
        if (std::hypot(last.x - c.x, last.z - c.z) > 0.5f) out.push_back(c);
        last = c;
    }
    // With streets present the route has at least one point, even when start and goal coincide.
    if (out.empty()) out.push_back(to);
    return out;
}

}  // namespace content::city
