#pragma once
// The scene's rigid-body world (scene.system<PhysicsWorld>()). It steps once per engine physics
// step with exactly that step's length, then writes moved bodies back to their objects and
// delivers trigger and contact events to the components of both objects involved (only while
// they are active). Queries see bodies where the last step left them; volumes switched on or
// off, resized or moved to another layer since are seen at once, while static volumes moved by
// game code are seen at their new place from the next step.
// Volumes and bodies join and leave by themselves (their on_enable / on_disable); nothing else
// adds to the world. The physics library stays behind this interface.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace vc {

class Collider;
class Rigidbody;

namespace detail {
struct WorldImpl;
}

enum class QueryTriggers { Ignore, Collide };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int order() const override { return -100; }  // before other systems read poses
    void fixed_step(float step) override;
    void shutdown() override;

    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }

    Vec3 gravity() const { return gravity_; }
    void set_gravity(const Vec3& g);

    // Closest hit along a ray; `direction` need not be unit length. False when nothing is hit.
    // Every volume of `ignore` (and the triggers it carries) is passed through: a character's own
    // body is not what its ground ray is looking for. The closest-hit forms allocate nothing.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float max_distance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore,
                 const Rigidbody* ignore = nullptr);
    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore,
                 const Rigidbody* ignore = nullptr);
    // Every volume along a ray (one hit each, its nearest), nearest first.
    std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance = kInfinity,
                                        LayerMask mask = kDefaultRaycastLayers,
                                        QueryTriggers triggers = QueryTriggers::Ignore);
    // A sphere swept from `origin` along `direction`; volumes it overlaps at the start are not hit.
    bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                     float max_distance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore, const Rigidbody* ignore = nullptr);
    std::vector<RaycastHit> sphere_cast_all(const Vec3& origin, float radius, const Vec3& direction,
                                            float max_distance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
    // Volumes touching or inside a sphere, each once. The second form reuses `out` (cleared first).
    std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Ignore);
    std::size_t overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    bool check_sphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);

    // The points where `body` touches solid volumes, as the last step found them, into `out`
    // (cleared first; kept between calls, so steady use allocates nothing). It reads what the step
    // left and asks the world nothing: it is not counted as a query. A body that has not taken
    // part in a step yet touches nothing.
    std::size_t contacts(const Rigidbody& body, std::vector<ContactPoint>& out) const;

    // Number of bodies and volumes in the simulation now (for tests and the debug overlay).
    std::size_t body_count() const;
    std::size_t collider_count() const;
    // Bodies that are simulated now, not resting (kinematic bodies are not counted).
    std::size_t awake_body_count() const;
    // Ray, cast and overlap queries made so far (for tests and benchmarks of per-frame cost).
    std::uint64_t query_count() const { return query_count_; }

    detail::WorldImpl& impl() { return *impl_; }

private:
    PhysicsLayers layers_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<detail::WorldImpl> impl_;
    std::uint64_t query_count_ = 0;
};

}  // namespace vc
