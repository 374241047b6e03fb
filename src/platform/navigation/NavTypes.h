#pragma once
// Plain values shared by the navigation service and its callers: query results, paths, areas and
// the settings the surface is built with. Nothing here touches the navigation library.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

// Areas: every piece of the surface belongs to one area (0..15). An area mask has bit i set for
// area i; it chooses which areas a query or an agent may use. Area 1 is never walkable: geometry
// given that area blocks like a wall but carries no surface.
inline constexpr int kNavWalkableArea = 0;
inline constexpr int kNavNotWalkableArea = 1;
inline constexpr int kNavJumpArea = 2;
inline constexpr int kNavMaxAreas = 16;
inline constexpr int kNavAllAreas = -1;

// Result of a point query on the surface.
struct NavHit {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};  // raycast: the normal of the edge that was hit
    float distance = 0.0f;
    int area = 0;
    bool hit = false;
};

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point nearest to the requested end
    Invalid,   // no path (a point is off the surface)
};

struct NavPath {
    std::vector<Vec3> corners;  // start, turning points, end
    NavPathStatus status = NavPathStatus::Invalid;
    float length() const {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
        return total;
    }
};

// How the surface is made from the scene's static geometry. Units are metres and degrees.
// The surface keeps `agent_radius` away from walls, so agents of that radius never clip them;
// the cell size trades precision for build time: 0.25 m makes doorways of 1 m come out at
// 0.2 m (one cell) narrower at worst, and a 12 m tile (48 cells) rebuilds in well under a
// millisecond when an obstacle changes it.
struct NavBuildSettings {
    float agent_radius = 0.4f;
    float agent_height = 1.8f;
    float max_climb = 0.4f;       // highest step an agent walks up
    float max_slope = 45.0f;      // steepest walkable ground, degrees
    float cell_size = 0.25f;      // horizontal voxel size
    float cell_height = 0.1f;     // vertical voxel size
    int tile_size = 48;           // cells per tile side
    float edge_max_error = 1.3f;  // how far a simplified border may stray from the voxels, in cells
    int max_obstacles = 1024;
    int max_agents = 128;           // the crowd grows past this when more agents are enabled
    float max_agent_radius = 2.0f;  // largest agent radius the crowd plans for
};

}  // namespace vc
