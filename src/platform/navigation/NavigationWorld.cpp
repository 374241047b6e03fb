/*
 * Builds a walkable surface for a scene, runs a Detour crowd on it and answers point, ray and path
 * queries against it. The surface comes from the scene's colliders and added geometry, or from a
 * kept file, and the query object and the crowd are then made on top of it. In a frame the
 * obstacles go first, a changed surface makes agents plan again, outside moves and settings go
 * into the crowd, the crowd steps, and its results are written to the objects. Agents and
 * obstacles know their place in the crowd by an index, where -1 means none; making a new crowd
 * makes the old indices worthless.
 */
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavModifier.h"
#include "platform/navigation/NavSurfaceCache.h"
#include "platform/navigation/NavigationWorldImpl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace vc {

namespace {

constexpr float kMaxStep = 0.1f;      // longer frames are simulated as this long
constexpr float kFollowJump = 3.0f;   // beyond this an outside move re-places the agent
constexpr float kSlideTarget = 1.0f;  // a destination moved less than this slides the path end
constexpr float kTallSearch = 50.0f;  // how far up or down a destination is looked for
// A polygon path longer than this is cut by Detour, so its last polygon is not the wanted one and
// calculate_path() reports it as Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

thread_local Random* g_random = nullptr;  // Detour's random callback carries no context
// Detour expects numbers from 0 up to but not including 1, so a value of 1 is lowered to 0.99999.
// With no generator set the answer is a fixed 0.5.
float detour_random() {
    return g_random ? std::min(g_random->value(), 0.99999f) : 0.5f;
}

// Lends the generator to detour_random() for one block and takes it back on every way out, early
// returns included. The destructor sets null rather than the former pointer, so an inner scope
// would leave an outer one without its generator.
struct RandomScope {
    explicit RandomScope(Random& r) { g_random = &r; }
    ~RandomScope() { g_random = nullptr; }
};

// Relies on x, y and z lying next to each other in memory. The pointer leads into the argument, so
// it must not be kept longer than that vector lives.
const float* v3(const Vec3& v) {
    return &v.x;
}
Vec3 to_vec(const float* f) {
    return {f[0], f[1], f[2]};
}

void set_avoidance_presets(dtCrowd& crowd) {
    // Low, medium, good and high quality sampling; NavAvoidance::None turns avoidance off.
    static constexpr unsigned char kDivs[4] = {5, 5, 7, 7}, kRings[4] = {2, 2, 2, 3}, kDepth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // The getter gives read-only access, so the preset is copied, four fields are changed and
        // the whole is set again; the other fields keep the values the crowd had for them.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kDivs[i];
        p.adaptiveRings = kRings[i];
        p.adaptiveDepth = kDepth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

// A target whose path is still being requested or waited for counts too, so callers that need a
// finished path must also test for DT_CROWDAGENT_TARGET_VALID.
bool has_target(const dtCrowdAgent& ag) {
    return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_FAILED &&
           ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

}  // namespace

// Adds up the way over the known corners. From (0,0,0) over corners (3,0,0) and (3,0,4), the last
// one being the end, it gives 3 + 4 = 7. It returns 0 without a target, so a caller must not read
// 0 as arrival by itself.
float NavigationWorld::Impl::remaining(const dtCrowdAgent& ag) {
    if (!has_target(ag)) return 0.0f;
    // Until the path is planned there are no corners to follow, so the straight distance stands
    // in; the real way may be longer.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return dtVdist(ag.npos, ag.targetPos);
    const float* end = ag.corridor.getTarget();
    if (ag.ncorners == 0) return dtVdist(ag.npos, end);
    float d = dtVdist(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i) d += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    // The crowd holds just the next few corners. When the last of them is not the end, the rest is
    // taken as a straight line, which makes the result a lower bound on a winding path.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        d += dtVdist(&ag.cornerVerts[(ag.ncorners - 1) * 3], end);
    }
    return d;
}

namespace {

// Takes base_offset off the object's position to get the point on the ground; update() adds it
// again when it writes the position back, so the two must stay opposites.
Vec3 foot_of(const NavMeshAgent& a) {
    return a.game_object().transform().position() - Vec3{0.0f, a.base_offset, 0.0f};
}

// An object whose body falls under gravity stands on the ground by itself: its agent moves it
// across the surface and leaves its height alone. The surface only lies near the ground (within
// a voxel, more where it spans a kerb), so holding the body on it each frame would keep it just
// above the ground or in it, and a body placed in the air every frame gathers fall speed without
// ever landing until it drops through the ground.
bool keeps_own_height(const NavMeshAgent& a) {
    // Without a body, or with one that is disabled, kinematic or free of gravity, nothing pulls
    // the object down, so the agent sets its height as well.
    const Rigidbody* body = a.game_object().get_component<Rigidbody>();
    return body && body->enabled() && !body->is_kinematic() && body->use_gravity();
}

// The two places differ where the agent owns them: across the surface only, for an object that
// keeps its own height.
bool moved(const Vec3& a, const Vec3& b, bool flat) {
    const Vec3 d = a - b;
    // Compares squared lengths: 1e-8 is a move of 0.1 mm, which keeps rounding in the transform
    // from passing for a move.
    return (flat ? d.x * d.x + d.z * d.z : glm::length2(d)) > 1e-8f;
}

}  // namespace

NavigationWorld::NavigationWorld(Scene& scene) : SceneSystem(scene), impl_(std::make_unique<Impl>()) {}

NavigationWorld::~NavigationWorld() {
    // Agents and obstacles may outlive this world, so their pointers to it are cleared here. After
    // an earlier shutdown both lists are already empty.
    shutdown();
}

bool NavigationWorld::has_surface() const {
    return impl_->surface.has_polygons() && impl_->query;
}

int NavigationWorld::agent_count() const {
    int n = 0;
    for (const NavMeshAgent* a : impl_->agents) n += a->crowd_index_ >= 0 ? 1 : 0;
    return n;
}

void NavigationWorld::ensure_built() {
    // built_ is set after a failed build too, so a scene without a usable surface does not pay for
    // a new attempt at each query. building_ stops a call made during the build from starting a
    // second one.
    if (!built_ && !building_ && !closed_) build();
}

std::filesystem::path NavigationWorld::surface_file() const {
    const std::filesystem::path& folder = scene().engine().data_dir();
    // An empty path tells build() to neither read nor write a file.
    if (!keep_surface || folder.empty()) return {};
    std::string name = scene().name();
    // "Level 1/A" becomes "Level_1_A". Names that differ just in such characters share a file, and
    // the key then decides whether its content fits. The cast matters because isalnum is undefined
    // for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return folder / "cache" / ("navigation-" + name + ".bin");
}

void NavigationWorld::collect_colliders(NavGeometry& out) {
    // Level geometry is every volume that is switched on, solid (not a trigger) and belongs to no
    // body: bodies move, so their volumes are left to obstacles and agent avoidance.
    for (Collider* c : scene().find_components<Collider>()) {
        if (c->is_trigger() || c->attached_rigidbody()) continue;
        const NavModifier* modifier = c->game_object().get_component_in_parent<NavModifier>();
        // A modifier that is switched off counts as none, and the search does not go on to one
        // further up: the collider then gets the walkable area.
        if (modifier && !modifier->is_active_and_enabled()) modifier = nullptr;
        if (modifier && modifier->ignore) continue;
        const int area = modifier ? modifier->area : kNavWalkableArea;
        const Mat4 world = c->transform().local_to_world();
        const ColliderShape shape = c->shape();
        // The centre is applied inside the object's matrix, so it turns and scales with the
        // object. A centre of (1,0,0) on an object scaled by 2 lies 2 m from its origin.
        const Mat4 at_center = glm::translate(world, shape.center);
        switch (shape.kind) {
            case ColliderShape::Kind::Box:
                out.add_box(glm::scale(at_center, shape.size), area);
                break;
            case ColliderShape::Kind::Sphere: {
                // The box round the sphere: blocks a little more than the ball does.
                const Vec3 s = glm::abs(c->transform().lossy_scale());
                // The largest axis decides: radius 0.5 under a scale of (1,2,1) gives a cube with
                // sides of 2.
                const float d = 2.0f * shape.radius * std::max({s.x, s.y, s.z});
                // Starts from an identity matrix and takes just the place and the rotation,
                // because the scale is already in d and would otherwise count twice.
                Mat4 m = glm::translate(Mat4(1.0f), Vec3(at_center[3]));
                m = m * glm::mat4_cast(c->transform().rotation());
                out.add_box(glm::scale(m, Vec3{d}), area);
                break;
            }
            case ColliderShape::Kind::Capsule: {
                Vec3 size{2.0f * shape.radius};
                // The capsule becomes a box, long on the axis that direction names (0 is x, 1 is
                // y, 2 is z). The height includes the round ends, so it cannot be less than the
                // diameter: radius 0.5 with height 0.4 gives 1.
                size[std::clamp(shape.direction, 0, 2)] = std::max(shape.height, 2.0f * shape.radius);
                out.add_box(glm::scale(at_center, size), area);
                break;
            }
            case ColliderShape::Kind::Mesh: {
                const auto* mesh_collider = dynamic_cast<const MeshCollider*>(c);
                // A mesh collider without a mesh adds nothing and does not stop the others.
                if (!mesh_collider || !mesh_collider->mesh()) break;
                const CollisionMesh& mesh = *mesh_collider->mesh();
                std::vector<Vec3> vertices;
                vertices.reserve(mesh.vertices.size());
                // add_triangles() gets no matrix, unlike add_box(), so the vertices are brought
                // into world space first.
                for (const Vec3& v : mesh.vertices) vertices.push_back(Vec3(world * Vec4(v, 1.0f)));
                std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
                out.add_triangles(vertices, indices, area);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Building

bool NavigationWorld::build() {
    // Replaces the surface, the query object and the crowd, and places the registered agents
    // again. It can be called again to rebuild after geometry or settings change, but not after
    // shutdown.
    if (closed_) return false;
    Impl& m = *impl_;
    building_ = true;
    // Everything that points into the old surface or crowd goes first.
    for (NavMeshAgent* a : m.agents) a->crowd_index_ = -1;
    for (NavMeshObstacle* o : m.obstacles) {
        o->carve_ref_ = 0;
        o->proxy_index_ = -1;
        o->seen_ = false;
    }
    m.release();

    // Works on a copy, so that collected colliders do not pile up in extra_ from one build to the
    // next.
    NavGeometry geometry = extra_;
    if (collect_scene_colliders) collect_colliders(geometry);
    const std::filesystem::path file = surface_file();
    // The key is taken after the colliders are collected, since it must cover everything the build
    // reads; a moved wall or a changed setting then gives another key and a new build.
    const std::uint64_t key = file.empty() ? 0 : NavSurfaceCache::key_of(geometry, settings);
    std::string why;
    bool ok = !file.empty() && NavSurfaceCache::load(file, key, m.surface, &why);
    if (!why.empty()) scene().engine().log().write("navigation: " + file.string() + " not used: " + why);
    if (!ok) {
        ok = m.surface.build(geometry, settings, &build_error_);
        // Failing to write the file costs a build on the next load and nothing more, so it is
        // logged and ok stays true.
        if (ok && !file.empty() && !NavSurfaceCache::save(file, key, m.surface, &why))
            scene().engine().log().write("navigation: surface not kept: " + why);
    }
    if (ok) {
        m.query = dtAllocNavMeshQuery();
        if (!m.query || dtStatusFailed(m.query->init(m.surface.mesh(), 4096))) {
            build_error_ = "could not set up surface queries";
            dtFreeNavMeshQuery(m.query);
            m.query = nullptr;
        }
    }
    if (!ok || !m.query) {
        scene().engine().log().warn("navigation: no surface in scene '" + scene().name() + "': " + build_error_);
    }
    // Set even when the build failed, which makes ensure_built() leave it alone; a direct call of
    // build() still tries again.
    built_ = true;
    building_ = false;
    if (m.query) {
        const float r = std::max(settings.max_agent_radius, settings.agent_radius);
        // Half sizes of the box in which a point is matched to the surface. The defaults give r =
        // 2 and so 4, 3 and 4 m. Other methods get the largest radius back as half of the first
        // value, so that factor of 2 must change together with them.
        m.placement_extents[0] = r * 2.0f;
        m.placement_extents[1] = std::max(r * 1.5f, settings.agent_height);
        m.placement_extents[2] = r * 2.0f;
        const int wanted = static_cast<int>(m.agents.size() + m.obstacles.size());
        // Doubles until agents and obstacles fit, since an obstacle may take a place as well: a
        // setting of 128 with 300 wanted gives 512.
        int cap = std::max(settings.max_agents, 8);
        while (cap < wanted) cap *= 2;
        make_crowd(cap);
    }
    return has_surface();
}

// A crowd has a fixed size, so this frees the old one and fills a new one. Crowd indices and
// dtCrowdAgent or filter pointers taken before the call are dead afterwards; callers have to look
// them up again.
void NavigationWorld::make_crowd(int capacity) {
    Impl& m = *impl_;
    dtFreeCrowd(m.crowd);
    m.crowd = dtAllocCrowd();
    // The filters live in the crowd, so the count of those handed out starts over with it.
    m.filter_count = 0;
    const float r = std::max(settings.max_agent_radius, settings.agent_radius);
    if (!m.crowd || !m.crowd->init(capacity, r, m.surface.mesh())) {
        dtFreeCrowd(m.crowd);
        m.crowd = nullptr;
        m.capacity = 0;
        return;
    }
    m.capacity = capacity;
    set_avoidance_presets(*m.crowd);
    m.filter_for(kNavAllAreas);  // slot 0
    for (NavMeshAgent* a : m.agents) {
        // place() returns at once for an agent that already has an index, so the old one has to go
        // first.
        a->crowd_index_ = -1;
        place(*a);
    }
    for (NavMeshObstacle* o : m.obstacles) o->proxy_index_ = -1;  // made again on the next update
}

// ---------------------------------------------------------------------------------------------
// Agents

namespace {

// Turns an agent's settings into crowd parameters, with values out of range pulled in. Both
// place() and update() use it, so an unchanged agent gives equal values and update() can skip it.
dtCrowdAgentParams params_for(const NavMeshAgent& a, float max_speed, int filter, float max_radius) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.01f, max_radius);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = max_speed;
    // The ranges grow with the agent: a radius of 0.4 m looks 4.8 m around for neighbours and
    // walls and tries shortcuts up to 12 m ahead.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = std::max(a.separation, 0.0f);
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidance != NavAvoidance::None) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (p.separationWeight > 0.0f) flags |= DT_CROWD_SEPARATION;
    p.updateFlags = flags;
    // The presets count from 0 while NavAvoidance has None in front, so the value 1 uses preset 0.
    // None also gives 0, which has no effect because its avoidance flag is not set.
    p.obstacleAvoidanceType =
        static_cast<unsigned char>(a.avoidance == NavAvoidance::None ? 0 : static_cast<int>(a.avoidance) - 1);
    p.queryFilterType = static_cast<unsigned char>(std::max(filter, 0));
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}

}  // namespace

void NavigationWorld::add_agent(NavMeshAgent& agent) {
    if (closed_) return;  // the scene is unloading
    Impl& m = *impl_;
    agent.world_ = this;
    agent.slot_ = static_cast<int>(m.agents.size());
    agent.crowd_index_ = -1;
    agent.written_ = false;
    // The agent must be in the list before ensure_built(), because the build places what it finds
    // there. An agent that gets no place keeps index -1 and is tried again in update().
    m.agents.push_back(&agent);
    if (!built_) {
        ensure_built();  // places every agent, this one included
    } else {
        place(agent);
    }
}

void NavigationWorld::remove_agent(NavMeshAgent& agent) {
    Impl& m = *impl_;
    if (m.crowd && agent.crowd_index_ >= 0) m.crowd->removeAgent(agent.crowd_index_);
    agent.crowd_index_ = -1;
    const int slot = agent.slot_;
    // Checks that the slot really holds this agent, so removing one twice, or one that was not
    // added, leaves the list as it is.
    if (slot >= 0 && slot < static_cast<int>(m.agents.size()) && m.agents[static_cast<std::size_t>(slot)] == &agent) {
        // The last agent fills the gap, which saves moving the rest: removing A from A, B, C
        // leaves C, B with C in slot 0. The order of agents is therefore not stable.
        m.agents[static_cast<std::size_t>(slot)] = m.agents.back();
        m.agents[static_cast<std::size_t>(slot)]->slot_ = slot;
        m.agents.pop_back();
    }
    // Has to follow the swap: when the agent was itself the last one, the swap has just written
    // its old slot into it again.
    agent.slot_ = -1;
    agent.world_ = nullptr;
    agent.has_destination_ = false;
}

int NavigationWorld::Impl::add(NavigationWorld& world, const float* foot, const dtCrowdAgentParams& params) {
    if (!crowd) return -1;
    int idx = crowd->addAgent(foot, &params);
    if (idx < 0) {
        // Full: a crowd cannot grow in place, so make a bigger one and put everyone back.
        world.make_crowd(capacity * 2);
        if (!crowd) return -1;
        idx = crowd->addAgent(foot, &params);
    }
    return idx;
}

void NavigationWorld::place(NavMeshAgent& a) {
    Impl& m = *impl_;
    if (!m.crowd || a.crowd_index_ >= 0) return;
    const int filter = m.filter_for(a.area_mask);
    // Half of the first extent is the largest radius the crowd was made for; a wider agent is
    // planned with that radius.
    const dtCrowdAgentParams p = params_for(a, std::max(a.speed, 0.0f), filter, m.placement_extents[0] * 0.5f);
    const Vec3 foot = foot_of(a);
    const int idx = m.add(*this, v3(foot), p);
    if (a.crowd_index_ >= 0) {
        // Growing the crowd placed every agent again, this one included: drop the spare.
        if (idx >= 0 && idx != a.crowd_index_) m.crowd->removeAgent(idx);
        return;
    }
    if (idx < 0) return;
    a.crowd_index_ = idx;
    // The object is where the agent was just placed from; nothing to follow until it moves.
    a.written_position_ = foot + Vec3{0.0f, a.base_offset, 0.0f};
    a.written_ = true;
    // A destination kept from an earlier crowd is planned again here. If the agent did not land on
    // the surface, request() clears it instead.
    if (a.has_destination_) request(a, a.destination_);
}

// Sends an agent to the surface point nearest to the wanted one. It tries the cheapest way first:
// keep the path, then slide its end, then plan anew. On false the agent has no destination left,
// also when it had one before the call.
bool NavigationWorld::request(NavMeshAgent& a, const Vec3& point) {
    Impl& m = *impl_;
    if (!m.crowd || !m.query || a.crowd_index_ < 0) {
        a.has_destination_ = false;
        return false;
    }
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a.crowd_index_);
    // Brains ask for the same point every frame; that costs nothing.
    if (a.has_destination_ && point == a.requested_ && has_target(*ag) && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        return true;
    }
    // Holds the point as it was asked for, while destination_ holds the point on the surface. The
    // early return above compares the former exactly, so a target off the surface is recognised as
    // well.
    a.requested_ = point;
    const dtQueryFilter* filter = m.crowd->getFilter(ag->params.queryFilterType);
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(v3(point), m.placement_extents, filter, &ref, nearest);
    if (!ref) {
        // A target high above or below the surface (a leaping or wall-running hero): head for
        // the ground under it rather than give up.
        const float tall[3] = {m.placement_extents[0], kTallSearch, m.placement_extents[2]};
        m.query->findNearestPoly(v3(point), tall, filter, &ref, nearest);
    }
    // An agent off the surface cannot plan, so the destination is dropped rather than kept as one
    // it will not reach.
    if (!ref || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        m.crowd->resetMoveTarget(a.crowd_index_);
        a.has_destination_ = false;
        return false;
    }
    if (a.has_destination_ && has_target(*ag)) {
        // Squared distance between the old end and the new one. Under 1 mm nothing changes; a
        // shift of 0.5 m gives 0.25, below 1, and slides the end; a shift of 1.2 m gives 1.44 and
        // is planned anew.
        const float moved2 = dtVdistSqr(ag->targetPos, nearest);
        if (moved2 < 1e-6f) return true;  // asked again for the same place: keep the path
        // A destination that creeps (a chased target) slides the end of the current path,
        // which keeps the path whole; replanning every frame would leave only partial paths.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && moved2 < kSlideTarget * kSlideTarget &&
            ag->corridor.moveTargetPosition(nearest, m.query, filter) &&
            dtVdistSqr(ag->corridor.getTarget(), nearest) < 1e-4f) {
            // The slide changed just the corridor. targetRef and targetPos must follow, or the
            // next request would measure its shift from the old end.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            a.destination_ = to_vec(ag->targetPos);
            return true;
        }
    }
    m.crowd->requestMoveTarget(a.crowd_index_, ref, nearest);
    a.destination_ = to_vec(nearest);
    a.has_destination_ = true;
    return true;
}

void NavigationWorld::reset(NavMeshAgent& a) {
    Impl& m = *impl_;
    if (m.crowd && a.crowd_index_ >= 0) m.crowd->resetMoveTarget(a.crowd_index_);
    a.has_destination_ = false;
}

// Brings the agent to where its object is. A small move slides along the surface from the present
// polygon and keeps the path; a jump, a far move or a failed slide places the agent afresh. It
// returns false and leaves the agent alone when there is no surface near the foot.
bool NavigationWorld::move_agent(NavMeshAgent& a, const Vec3& foot, bool jump) {
    Impl& m = *impl_;
    if (!m.crowd || !m.query || a.crowd_index_ < 0) return false;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a.crowd_index_);
    const dtQueryFilter* filter = m.crowd->getFilter(ag->params.queryFilterType);
    if (!jump && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        dtVdist2DSqr(ag->npos, v3(foot)) < kFollowJump * kFollowJump &&
        ag->corridor.movePosition(v3(foot), m.query, filter)) {
        // The slide stops at the surface's edge, so the agent may end short of the foot; its
        // position is taken from the corridor, not from the object.
        dtVcopy(ag->npos, ag->corridor.getPos());
        return true;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(v3(foot), m.placement_extents, filter, &ref, nearest);
    if (!ref) return false;
    // Corridor, wall cache, speeds and corners all describe the old place and would steer the
    // agent wrongly from the new one, so they are reset together.
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    dtVcopy(ag->npos, nearest);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    ag->ncorners = 0;
    ag->topologyOptTime = 0.0f;
    // Also brings back an agent that had lost the surface. It must come before request(), which
    // refuses agents that are not walking.
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    if (a.has_destination_) {
        const Vec3 dest = a.destination_;
        a.has_destination_ = false;  // forces a fresh plan from the new place
        request(a, dest);
    }
    return true;
}

void NavigationWorld::replan_all() {
    Impl& m = *impl_;
    for (NavMeshAgent* a : m.agents) {
        if (a->crowd_index_ < 0 || !a->has_destination_) continue;
        const Vec3 dest = a->destination_;
        // With the flag still set, request() would see the same destination and keep the path over
        // the old surface. An agent whose destination has no surface nearby any more loses it
        // here.
        a->has_destination_ = false;
        request(*a, dest);
    }
}

// Null when the agent has no place. The pointer is good until the crowd is made again, so it
// should be fetched when needed and not stored.
const dtCrowdAgent* NavigationWorld::Impl::agent_of(const NavMeshAgent& a) const {
    if (!crowd || a.crowd_index_ < 0) return nullptr;
    return crowd->getAgent(a.crowd_index_);
}

// ---------------------------------------------------------------------------------------------
// Obstacles

void NavigationWorld::add_obstacle(NavMeshObstacle& o) {
    if (closed_) return;
    o.world_ = this;
    o.carve_ref_ = 0;
    o.proxy_index_ = -1;
    o.seen_ = false;
    impl_->obstacles.push_back(&o);
    ensure_built();
}

void NavigationWorld::remove_obstacle(NavMeshObstacle& o) {
    Impl& m = *impl_;
    uncarve(o);
    if (m.crowd && o.proxy_index_ >= 0) m.crowd->removeAgent(o.proxy_index_);
    o.proxy_index_ = -1;
    std::erase(m.obstacles, &o);
    o.world_ = nullptr;
}

void NavigationWorld::uncarve(NavMeshObstacle& o) {
    // A reference of 0 means nothing is cut, so calling this twice does no harm.
    if (o.carve_ref_ != 0) impl_->surface.remove(o.carve_ref_);
    o.carve_ref_ = 0;
}

// Keeps an obstacle in one of two forms: cut out of the surface, or standing in the crowd as an
// agent that others avoid. It goes over to the cut when carving is allowed and back when the cut
// no longer fits.
void NavigationWorld::update_obstacle(NavMeshObstacle& o, float dt) {
    Impl& m = *impl_;
    // An obstacle whose own object has a walking agent would carve the ground under that agent
    // or shove it: it stands aside while the agent is on (the hero switches one for the other).
    const NavMeshAgent* own = o.game_object().get_component<NavMeshAgent>();
    if (own && own->world_ == this && own->crowd_index_ >= 0) {
        uncarve(o);
        if (m.crowd && o.proxy_index_ >= 0) m.crowd->removeAgent(o.proxy_index_);
        o.proxy_index_ = -1;
        o.seen_ = false;
        return;
    }
    const Transform& t = o.game_object().transform();
    const Vec3 scale = glm::abs(t.lossy_scale());
    const Vec3 pos = t.transform_point(o.center);
    const Vec3 fwd = t.forward();
    // The angle about the vertical, 0 when facing +z and a quarter turn when facing +x.
    const float yaw = std::atan2(fwd.x, fwd.z);

    // An obstacle seen for the first time counts as moved, so its time at rest starts from 0 and
    // not from a stale value.
    const bool moved = !o.seen_ || glm::length2(pos - o.last_position_) > 1e-8f;
    o.still_time_ = moved ? 0.0f : o.still_time_ + dt;
    o.last_position_ = pos;
    o.seen_ = true;

    const float climb = settings.max_climb;
    Vec3 half;
    float circle;
    if (o.shape == NavObstacleShape::Box) {
        half = glm::abs(o.size) * scale * 0.5f;
        circle = std::max(half.x, half.z);
    } else {
        // A cylinder has to stay round, so the wider horizontal scale is used for both directions.
        const float r = std::abs(o.radius) * std::max(scale.x, scale.z);
        half = Vec3{r, std::abs(o.height) * scale.y * 0.5f, r};
        circle = r;
    }

    if (o.carve_ref_ != 0) {
        // Measured from the place of the cut and not from the last frame, so slow creeping adds up
        // until it passes the threshold.
        const float drift = glm::length(pos - o.carved_position_);
        const float turn = std::abs(wrap_angle(glm::degrees(yaw - o.carved_yaw_)));
        // A turn matters just for a box, since an upright cylinder covers the same ground at any
        // angle. After the removal the code below may cut again in the same frame, unless the
        // obstacle must first stand still.
        if (!o.carving || drift > o.carving_move_threshold || (o.shape == NavObstacleShape::Box && turn > 5.0f)) {
            uncarve(o);
        }
    }
    if (o.carving && o.carve_ref_ == 0 && m.surface.cache() &&
        (!o.carve_only_stationary || o.still_time_ >= o.carving_time_to_stationary)) {
        // Reach down by the climb height so the ground it stands on is cut whatever the rounding.
        if (o.shape == NavObstacleShape::Box) {
            // Lowering the centre and raising the half height by the same amount moves the bottom
            // and keeps the top. With centre 1, half height 1 and climb 0.4 the box goes from -0.4
            // to 2 instead of from 0 to 2.
            o.carve_ref_ =
                m.surface.add_box(pos - Vec3{0.0f, climb * 0.5f, 0.0f}, half + Vec3{0.0f, climb * 0.5f, 0.0f}, yaw);
        } else {
            // The cylinder is given by its base and full height, so the same numbers read: base at
            // 1 - 1 - 0.4 = -0.4, height 2.4, top again at 2.
            o.carve_ref_ =
                m.surface.add_cylinder(pos - Vec3{0.0f, half.y + climb, 0.0f}, half.x, half.y * 2.0f + climb);
        }
        o.carved_position_ = pos;
        o.carved_yaw_ = yaw;
    }

    // While it does not carve, agents steer round it as round a standing agent.
    if (!m.crowd) return;
    if (o.carve_ref_ != 0) {
        if (o.proxy_index_ >= 0) m.crowd->removeAgent(o.proxy_index_);
        o.proxy_index_ = -1;
        return;
    }
    const Vec3 foot{pos.x, pos.y - half.y, pos.z};
    if (o.proxy_index_ < 0) {
        dtCrowdAgentParams p{};
        p.radius = std::clamp(circle, 0.05f, m.placement_extents[0] * 0.5f);
        p.height = std::max(half.y * 2.0f, 0.1f);
        p.collisionQueryRange = p.radius * 4.0f;
        p.pathOptimizationRange = p.radius * 4.0f;
        p.userData = nullptr;
        o.proxy_index_ = m.add(*this, v3(foot), p);
        return;
    }
    dtCrowdAgent* ag = m.crowd->getEditableAgent(o.proxy_index_);
    const dtQueryFilter* filter = m.crowd->getFilter(0);
    if (dtVdist2DSqr(ag->npos, v3(foot)) < kFollowJump * kFollowJump && ag->state == DT_CROWDAGENT_STATE_WALKING &&
        ag->corridor.movePosition(v3(foot), m.query, filter)) {
        dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
        dtPolyRef ref = 0;
        float nearest[3];
        m.query->findNearestPoly(v3(foot), m.placement_extents, filter, &ref, nearest);
        if (ref) {
            ag->corridor.reset(ref, nearest);
            dtVcopy(ag->npos, nearest);
            ag->state = DT_CROWDAGENT_STATE_WALKING;
        }
    }
    // Neighbours read its velocity to foresee where it goes.
    const Vec3 v = dt > 0.0f ? (pos - o.proxy_last_) / dt : Vec3{0.0f};
    dtVset(ag->vel, v.x, 0.0f, v.z);
    o.proxy_last_ = pos;
}

// ---------------------------------------------------------------------------------------------
// The frame

void NavigationWorld::update(float dt) {
    if (dt <= 0.0f) return;
    ensure_built();
    Impl& m = *impl_;
    if (!m.crowd) return;
    // After a long stall the agents fall behind rather than leap: a frame of 0.5 s is simulated as
    // 0.1 s.
    dt = std::min(dt, kMaxStep);

    for (std::size_t i = 0; i < m.obstacles.size(); ++i) update_obstacle(*m.obstacles[i], dt);
    // Must follow the obstacles, whose cuts change the surface, and precede the crowd step, so
    // that agents do not walk a step along paths made for the old surface.
    if (m.surface.update()) replan_all();

    const float max_radius = m.placement_extents[0] * 0.5f;
    for (NavMeshAgent* a : m.agents) {
        if (a->crowd_index_ < 0) {
            place(*a);  // may grow the crowd, so the crowd is looked up afresh below
            if (a->crowd_index_ < 0) continue;
        }
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a->crowd_index_);
        // The game moved the object (or moves it itself): the agent follows it on the surface.
        if (!a->written_ || !a->update_position) {
            // With update_position off the game owns the position, so the agent is led to its
            // object in each frame.
            move_agent(*a, foot_of(*a), false);
        } else if (moved(a->game_object().transform().position(), a->written_position_, keeps_own_height(*a))) {
            move_agent(*a, foot_of(*a), false);
        }
        // An agent without surface under it is tried again every frame and starts walking once its
        // object comes near enough.
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) move_agent(*a, foot_of(*a), true);

        // Stopped, or within the stopping distance: brake to a stand but keep the path.
        bool hold = a->is_stopped;
        if (!hold && a->stopping_distance > 0.0f && a->has_destination_ &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            hold = Impl::remaining(*ag) <= a->stopping_distance;
        }
        const int filter = a->area_mask == kNavAllAreas ? 0 : m.filter_for(a->area_mask);
        const dtCrowdAgentParams want = params_for(*a, hold ? 0.0f : std::max(a->speed, 0.0f), filter, max_radius);
        const dtCrowdAgentParams& cur = ag->params;
        // Parameters go to the crowd just when one of them differs. A new setting in params_for()
        // that can change at run time has to be compared here too, or its changes will not arrive.
        if (cur.maxSpeed != want.maxSpeed || cur.maxAcceleration != want.maxAcceleration || cur.radius != want.radius ||
            cur.height != want.height || cur.separationWeight != want.separationWeight ||
            cur.updateFlags != want.updateFlags || cur.obstacleAvoidanceType != want.obstacleAvoidanceType ||
            cur.queryFilterType != want.queryFilterType) {
            m.crowd->updateAgentParameters(a->crowd_index_, &want);
        }
    }

    dtCrowd& crowd = *m.crowd;
    crowd.update(dt, nullptr);

    // A second pass, because the new positions and speeds exist only after the crowd has stepped
    // as a whole.
    for (NavMeshAgent* a : m.agents) {
        if (a->crowd_index_ < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->crowd_index_);
        if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        Transform& t = a->game_object().transform();
        if (a->update_position) {
            // An agent standing where it last put its object leaves the object alone, so the body
            // on it can rest (writing the same place every frame would wake it every frame).
            const bool flat = keeps_own_height(*a);
            const Vec3 p{ag->npos[0], flat ? t.position().y : ag->npos[1] + a->base_offset, ag->npos[2]};
            if (!a->written_ || moved(p, a->written_position_, flat)) {
                t.set_position(p);
                a->written_position_ = p;
                a->written_ = true;
            }
        }
        if (a->update_rotation) {
            const Vec3 dir{ag->vel[0], 0.0f, ag->vel[2]};
            // Below 0.01 m/s the direction of the speed is mostly noise, so the object keeps its
            // facing.
            if (glm::length2(dir) > 1e-4f) {
                // Turn about the vertical only: an agent's object stands upright.
                const Quat q = t.rotation();
                const Vec3 f = q * kForward;
                const float yaw = std::atan2(f.x, f.z);
                // Brings the difference into half a turn either way, so the object turns the short
                // way round: from 170 to -170 degrees the raw difference is -340 and the result is
                // +20.
                const float delta = std::remainder(std::atan2(dir.x, dir.z) - yaw, 2.0f * glm::pi<float>());
                const float step = glm::radians(std::max(a->angular_speed, 0.0f)) * dt;
                // A rotation purely about the vertical has no x or z part. A tilted object is set
                // upright below even when it already faces the right way.
                const bool upright = std::abs(q.x) < 1e-6f && std::abs(q.z) < 1e-6f;
                if (std::abs(delta) > 1e-5f || !upright) {
                    const float turned = yaw + std::clamp(delta, -step, step);
                    // Quaternion of a turn about y, in the order w, x, y, z, which is why half the
                    // angle is used. The clamp above keeps a frame's turn within angular_speed:
                    // 120 degrees per second over 0.1 s allows 12.
                    t.set_rotation(Quat{std::cos(turned * 0.5f), 0.0f, std::sin(turned * 0.5f), 0.0f});
                }
            }
        }
    }
}

void NavigationWorld::shutdown() {
    Impl& m = *impl_;
    for (NavMeshAgent* a : m.agents) {
        a->world_ = nullptr;
        a->crowd_index_ = -1;
        a->slot_ = -1;
        a->has_destination_ = false;
    }
    for (NavMeshObstacle* o : m.obstacles) {
        o->world_ = nullptr;
        // The reference is simply forgotten, without a removal, because the whole surface is
        // cleared below.
        o->carve_ref_ = 0;
        o->proxy_index_ = -1;
    }
    m.agents.clear();
    m.obstacles.clear();
    m.release();
    m.surface.clear();
    built_ = false;
    closed_ = true;  // what runs during the unload finds no surface rather than building one
}

// ---------------------------------------------------------------------------------------------
// Queries

bool NavigationWorld::sample_position(const Vec3& point, NavHit& hit, float max_distance, int area_mask) {
    // On failure hit holds the asked point with hit set to false, so nothing from an earlier query
    // remains.
    hit = NavHit{};
    hit.position = point;
    ensure_built();
    Impl& m = *impl_;
    // Written as a negation so that NaN is refused along with negative distances.
    if (!m.query || !(max_distance >= 0.0f)) return false;
    dtQueryFilter filter;
    Impl::set_filter(filter, area_mask);
    // A distance of 0 would give an empty search box, so it is at least 1 mm wide each way; the
    // test below still uses the distance as given.
    const float e = std::max(max_distance, 1e-3f);
    const float ext[3] = {e, e, e};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m.query->findNearestPoly(v3(point), ext, &filter, &ref, nearest)) || !ref) return false;
    const float d = dtVdist(nearest, v3(point));
    // The search covers a box, whose corners lie further out than its sides. With a distance of 1,
    // a point 0.9 away on both x and z is found but lies 1.27 off and is refused.
    if (d > max_distance) return false;
    hit.position = to_vec(nearest);
    hit.normal = kUp;
    hit.distance = d;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(m.surface.mesh()->getTileAndPolyByRef(ref, &tile, &poly))) hit.area = poly->getArea();
    hit.hit = true;
    return true;
}

bool NavigationWorld::random_point(Vec3& out, int area_mask) {
    ensure_built();
    Impl& m = *impl_;
    if (!m.query) return false;
    dtQueryFilter filter;
    Impl::set_filter(filter, area_mask);
    // Has to stay alive during the call below, which draws its numbers through detour_random().
    RandomScope scope(scene().engine().random());
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(m.query->findRandomPoint(&filter, detour_random, &ref, p)) || !ref) return false;
    out = to_vec(p);
    return true;
}

bool NavigationWorld::random_point_around(const Vec3& center, float radius, Vec3& out, int area_mask) {
    ensure_built();
    Impl& m = *impl_;
    if (!m.query || !(radius > 0.0f)) return false;
    dtQueryFilter filter;
    Impl::set_filter(filter, area_mask);
    dtPolyRef start = 0;
    float near_center[3];
    // The circle is drawn round the nearest surface point, not round the centre given, so the
    // result may lie further than radius from a centre that is off the surface.
    m.query->findNearestPoly(v3(center), m.placement_extents, &filter, &start, near_center);
    if (!start) return false;
    RandomScope scope(scene().engine().random());
    // Detour picks a polygon touching the circle and a point anywhere in it, so on large
    // polygons most picks fall outside; a random point of the disc moved onto that polygon
    // lands inside far more often. Both stay connected to the start polygon.
    Random& random = scene().engine().random();
    const float r2 = radius * radius;
    for (int attempt = 0; attempt < 32; ++attempt) {
        dtPolyRef ref = 0;
        float p[3];
        if (dtStatusFailed(
                m.query->findRandomPointAroundCircle(start, near_center, radius, &filter, detour_random, &ref, p)) ||
            !ref)
            return false;
        // Measured on the horizontal plane alone, so a point up a ramp is not refused for its
        // height.
        if (dtVdist2DSqr(p, near_center) <= r2) {
            out = to_vec(p);
            return true;
        }
        const Vec2 d = random.inside_unit_circle() * radius;
        const float disc[3] = {near_center[0] + d.x, p[1], near_center[2] + d.y};
        float q[3];
        // Moving the disc point onto the polygon can carry it out of the circle, so it is tested
        // again. After 32 misses the method gives up and leaves out as it was.
        if (dtStatusSucceed(m.query->closestPointOnPoly(ref, disc, q, nullptr)) && dtVdist2DSqr(q, near_center) <= r2) {
            out = to_vec(q);
            return true;
        }
    }
    return false;
}

// Walks along the surface in a straight line and returns true when something blocks it. A return
// of false means either that the way is free or that the ray could not be run; in the second case
// hit.position is still the start.
bool NavigationWorld::raycast(const Vec3& from, const Vec3& to, NavHit& hit, int area_mask) {
    hit = NavHit{};
    hit.position = from;
    ensure_built();
    Impl& m = *impl_;
    if (!m.query) return false;
    dtQueryFilter filter;
    Impl::set_filter(filter, area_mask);
    dtPolyRef start = 0;
    float s[3];
    m.query->findNearestPoly(v3(from), m.placement_extents, &filter, &start, s);
    if (!start) {
        hit.hit = true;  // starting off the surface counts as blocked where it starts
        return true;
    }
    float t = 0.0f, normal[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef path[256];
    int count = 0;
    // The end is shifted by as much as the start was when it was put on the surface. From height 2
    // to 3 with the surface at 0.5, the ray runs from 0.5 to 1.5.
    const float e[3] = {to.x, s[1] + (to.y - from.y), to.z};
    if (dtStatusFailed(m.query->raycast(start, s, e, &filter, &t, normal, path, &count, 256))) return false;
    // Detour gives t as a share of the way to the wall, and a huge number when the end was
    // reached, so values above 1 mean a free way and are not used for the position.
    const bool blocked = t <= 1.0f;
    const float k = blocked ? t : 1.0f;
    float p[3];
    dtVlerp(p, s, e, k);
    if (count > 0) {
        float h = p[1];
        // The point was mixed from the two ends in a straight line and may float over or under
        // uneven ground; the last polygon crossed gives its real height.
        if (dtStatusSucceed(m.query->getPolyHeight(path[count - 1], p, &h))) p[1] = h;
    }
    hit.position = to_vec(p);
    hit.normal = to_vec(normal);
    hit.distance = dtVdist(s, p);
    hit.hit = blocked;
    return blocked;
}

// Finds a chain of polygons first and then pulls it tight into corners. It returns true for a path
// that stops short as well, so callers who need to arrive must look at the status.
bool NavigationWorld::calculate_path(const Vec3& from, const Vec3& to, NavPath& path, int area_mask) {
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    ensure_built();
    Impl& m = *impl_;
    if (!m.query) return false;
    dtQueryFilter filter;
    Impl::set_filter(filter, area_mask);
    dtPolyRef start = 0, end = 0;
    float s[3], e[3];
    m.query->findNearestPoly(v3(from), m.placement_extents, &filter, &start, s);
    m.query->findNearestPoly(v3(to), m.placement_extents, &filter, &end, e);
    if (!start || !end) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus st = m.query->findPath(start, end, s, e, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    // Both tests are needed for Complete: the chain ends in the wanted polygon, and Detour did not
    // mark the result as partial.
    const bool complete = polys[static_cast<std::size_t>(count - 1)] == end && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The wanted end lies outside the chain here, so it is replaced by the nearest point on the
    // last polygon reached, and the corners end there.
    if (!complete) m.query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], e, e, nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int n = 0;
    m.query->findStraightPath(s, e, polys.data(), count, corners.data(), nullptr, nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i) path.corners.push_back(to_vec(&corners[static_cast<std::size_t>(i) * 3]));
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return n > 0;
}

}  // namespace vc
