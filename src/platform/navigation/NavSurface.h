#pragma once
// Internal to the navigation service (src/platform/navigation and the engine benchmark only):
// the walkable surface as a Detour tile cache and the navigation mesh it keeps up to date.
// Built from a NavGeometry; temporary obstacles carve it tile by tile without a full rebuild.
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavSurface {
public:
    NavSurface();
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    // Replaces the surface. Returns whether any walkable polygon came out; `error` names the
    // reason when the build could not run at all.
    bool build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error = nullptr);
    void clear();

    // The built surface as bytes (its tile cache layers and the parameters they were made with),
    // and a surface made again from them: the same tiles added in the same order, so the mesh,
    // its polygon references and every query on it come out exactly as from build(). from_bytes
    // checks sizes and the layers' own headers and leaves the surface empty on any fault.
    std::vector<unsigned char> to_bytes() const;
    bool from_bytes(std::span<const unsigned char> bytes, std::string* error = nullptr);

    dtNavMesh* mesh() const { return mesh_; }
    dtTileCache* cache() const { return cache_; }
    bool has_polygons() const { return polygon_count_ > 0; }
    int polygon_count() const { return polygon_count_; }
    float carve_margin() const { return carve_margin_; }

    // Obstacles carve every layer they overlap vertically. Shapes are grown by the agent radius
    // the surface was built for, so agent centres keep that far from them. 0 = refused.
    dtObstacleRef add_cylinder(const Vec3& base, float radius, float height);
    dtObstacleRef add_box(const Vec3& center, const Vec3& half_extents, float yaw_radians);
    void remove(dtObstacleRef ref);
    // Rebuilds the tiles that obstacle changes touched. Returns whether any tile changed.
    bool update();

private:
    struct Compressor;
    struct MeshProcess;
    bool apply_pending();
    bool finish(std::string* error);
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<Compressor> compressor_;
    std::unique_ptr<MeshProcess> process_;
    dtTileCache* cache_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    int polygon_count_ = 0;
    float carve_margin_ = 0.0f;
    bool pending_ = false;
};

}  // namespace vc
