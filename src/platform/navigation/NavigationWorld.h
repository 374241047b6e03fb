#pragma once
// The scene's navigation service (scene.system<NavigationWorld>()): the walkable surface made
// from the scene's static geometry, the crowd that moves every enabled NavMeshAgent, the
// obstacles that carve the surface, and point and path queries on it.
//
// The surface is built the first time anything needs it (an agent switching on, a query, the
// first frame) from the scene's static, non-trigger colliders (volumes on no Rigidbody; a
// NavModifier on them picks their area or leaves them out) plus `extra_geometry()`; call
// build() again after changing either. Agents and obstacles register themselves when they
// switch on and leave when they switch off; nothing else should call the agent/obstacle hooks.
// Each frame's update() runs after every component's update: obstacle changes first, then
// one crowd step, then agents write their objects' positions and rotations.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationWorld : public SceneSystem {
public:
    explicit NavigationWorld(Scene& scene);
    ~NavigationWorld() override;

    NavBuildSettings settings;            // read by build()
    bool collect_scene_colliders = true;  // build() adds the scene's static colliders
    // build() keeps the surface in the engine's data folder (cache/navigation-<scene>.bin) and
    // reads it back when the geometry and settings are the same, instead of building it again.
    bool keep_surface = true;

    // Shapes added to what the scene's colliders give (terrain, props without colliders, tests).
    NavGeometry& extra_geometry() { return extra_; }
    // (Re)builds the surface. Agents already switched on are placed again at their objects and
    // keep their destinations; carving obstacles carve again. Returns whether any walkable
    // surface came out; last_build_error() says why not.
    bool build();
    bool built() const { return built_; }
    bool has_surface() const;
    const std::string& last_build_error() const { return build_error_; }

    // The nearest point of the surface (of the areas in `area_mask`) within `max_distance` of
    // `point`. On failure `hit.hit` is false and `hit.position` is `point`.
    bool sample_position(const Vec3& point, NavHit& hit, float max_distance, int area_mask = kNavAllAreas);
    // A random point of the surface, every part equally likely by area.
    bool random_point(Vec3& out, int area_mask = kNavAllAreas);
    // A random point reachable from the surface near `center`, within `radius` of it.
    bool random_point_around(const Vec3& center, float radius, Vec3& out, int area_mask = kNavAllAreas);
    // Walks the surface in a straight line from `from` (snapped to the surface) towards `to`.
    // Returns true when an edge of the surface blocks the way; `hit` is where it stopped.
    bool raycast(const Vec3& from, const Vec3& to, NavHit& hit, int area_mask = kNavAllAreas);
    // Path between two points, each snapped to the surface first. Returns whether a path (complete
    // or partial) was found.
    bool calculate_path(const Vec3& from, const Vec3& to, NavPath& path, int area_mask = kNavAllAreas);

    int agent_count() const;  // agents switched on and in the crowd

    int order() const override { return 100; }  // after gameplay systems that move objects
    void update(float dt) override;
    void shutdown() override;

    // Detour state; defined in NavigationWorldImpl.h (navigation sources and benchmarks only).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    void ensure_built();
    std::filesystem::path surface_file() const;
    void collect_colliders(NavGeometry& out);
    void add_agent(NavMeshAgent& agent);
    void remove_agent(NavMeshAgent& agent);
    void add_obstacle(NavMeshObstacle& obstacle);
    void remove_obstacle(NavMeshObstacle& obstacle);
    void make_crowd(int capacity);
    void place(NavMeshAgent& agent);
    bool request(NavMeshAgent& agent, const Vec3& point);
    void reset(NavMeshAgent& agent);
    bool move_agent(NavMeshAgent& agent, const Vec3& foot, bool jump);
    void replan_all();
    void uncarve(NavMeshObstacle& obstacle);
    void update_obstacle(NavMeshObstacle& obstacle, float dt);

    std::unique_ptr<Impl> impl_;
    NavGeometry extra_;
    std::string build_error_;
    bool built_ = false;
    bool building_ = false;
    bool closed_ = false;
};

}  // namespace vc
