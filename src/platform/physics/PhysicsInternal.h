#pragma once
// Private to src/platform/physics: the physics library's side of bodies, volumes and the world.
// Nothing outside this folder includes it, so the library's types stay out of public headers.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vc::detail {

struct BodyState;
struct ColliderState;
struct JointState;
struct WorldImpl;

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 to_vc(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat to_vc(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}

enum class HandleKind : std::uint8_t { Body, Static, Trigger };

// Every collision object of the world carries one of these as its user pointer, so a hit or a
// contact leads straight back to its volume, its body and its world.
struct Handle {
    HandleKind kind = HandleKind::Static;
    WorldImpl* world = nullptr;
    ColliderState* collider = nullptr;  // static and trigger objects: their volume
    BodyState* body = nullptr;          // body objects: the body; triggers: the body they ride on, if any
    std::uint32_t generation = 0;       // bumped each time the object leaves the world
    int pair_count = 0;                 // entries in the world's contact table
    bool in_world = false;
};

inline Handle* handle_of(const btCollisionObject* o) {
    return o ? static_cast<Handle*>(o->getUserPointer()) : nullptr;
}

// A capsule along any axis whose size can change in place (crouching keeps the body's contacts).
class CapsuleShape : public btCapsuleShape {
public:
    CapsuleShape(int axis, float radius, float half_height) {
        m_upAxis = axis;
        set_size(radius, half_height);
    }
    void set_size(float radius, float half_height) {
        btVector3 dims(radius, radius, radius);
        dims[m_upAxis] = half_height;
        m_collisionMargin = radius;
        setImplicitShapeDimensions(dims);
    }
};

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};

struct ColliderState {
    explicit ColliderState(Collider& c) : owner(&c) {}
    ~ColliderState();

    Collider* owner;
    const Transform* transform = nullptr;  // the owner's, kept to spare a hop in per-step checks
    WorldImpl* world = nullptr;            // set while the volume is live (between on_enable and on_disable)
    bool dirty = false;                    // waiting in the world's list of volumes to (re)place
    bool reshape = false;                  // only its size or centre changed

    ColliderShape built;  // what the current shape was made from
    Vec3 built_scale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_array;
    std::vector<int> mesh_indices;
    std::vector<btScalar> mesh_vertices;

    // Solid volume under a Rigidbody: a part of that body's shape.
    BodyState* body = nullptr;
    Vec3 part_position{0.0f};  // in the body's frame (object frame, unscaled)
    Quat part_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int child_index = -1;  // in the body's compound, -1 when the body uses this shape directly

    // Static volume or trigger: its own collision object, followed when its object moves.
    std::unique_ptr<btRigidBody> object;
    Handle handle;
    BodyState* rider = nullptr;  // trigger on a body: events name that body
    int loose_index = -1;        // in the world's list of followed objects
    int mover_index = -1;        // in the world's list of those checked every step
    Pose last_pose;
    // The object's own values and its parent's world pose when last placed: a cheap test of
    // "has it moved" for the many static volumes of a level, most of which never do.
    Vec3 last_local_position{0.0f};
    Quat last_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* last_parent = nullptr;
    Pose last_parent_pose;
    int layer = 0;

    float volume() const;
};

struct BodyState {
    explicit BodyState(Rigidbody& r);
    ~BodyState();

    Rigidbody* owner;
    WorldImpl* world = nullptr;  // set while the body is live
    bool dirty = false;
    bool rebuild = false;  // needs leaving and re-joining the world, not just a re-layout

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderState*> parts;
    std::vector<ColliderState*> riders;  // triggers carried by this body
    std::vector<JointState*> joints;     // links that name this body
    Handle handle;
    Vec3 com{0.0f};  // centre of mass in the body frame (object frame, unscaled)
    bool explicit_com = false;
    Vec3 explicit_com_local{0.0f};
    int list_index = -1;  // in the world's dynamic or kinematic list
    bool in_kinematic_list = false;
    int depth = 0;
    int layer = 0;
    // What the body last wrote to (or read from) its object, to tell when game code moved it.
    Vec3 last_local_position{0.0f};
    Quat last_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* last_parent = nullptr;
    Pose last_world;
    bool moved_by_call = false;  // move_position / move_rotation: drive, do not teleport
    // Kept while the body is out of the world.
    Vec3 velocity{0.0f};
    Vec3 angular_velocity{0.0f};
    // Linked bodies only: where the body was when it last moved, and for how long it has not.
    Vec3 rest_position{0.0f};
    Quat rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rest_time = 0.0f;
    std::uint32_t settle_mark = 0;

    bool in_world() const { return handle.in_world; }
    bool dynamic() const { return !owner->is_kinematic(); }
    void apply_settings(float step);  // mass, gravity, damping, constraints, continuous collision
    Pose object_pose() const;         // the object's pose as the body has it
    void set_from_object_pose(const Pose& p, bool keep_interpolation);
};

struct JointState {
    explicit JointState(Joint& j) : owner(&j) {}
    Joint* owner;
    WorldImpl* world = nullptr;
    bool dirty = false;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool in_world = false;
    BodyState* a = nullptr;  // the bodies it is registered with
    BodyState* b = nullptr;
    // Rest frames in each body's object frame, fixed when the link is first made.
    bool framed = false;
    btTransform frame_a, frame_b;
};

struct PairKey {
    Handle* a;
    Handle* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        auto x = reinterpret_cast<std::uintptr_t>(k.a) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(x ^ (reinterpret_cast<std::uintptr_t>(k.b) + (x >> 29)));
    }
};

struct PairState {
    int manifolds = 0;
    bool ending = false;  // lost its last manifold this step; exits unless it touches again
    bool trigger = false;
    int stay_index = -1;
    std::uint64_t entered_step = 0;
    ColliderState* ca = nullptr;  // the volumes of the first contact
    ColliderState* cb = nullptr;
};

// A contact start or end as the library reported it during a step.
struct RawContact {
    bool started;
    Handle* a;
    Handle* b;
    std::uint32_t gen_a, gen_b;
    ColliderState* ca;
    ColliderState* cb;
    Vec3 point, normal_on_b, velocity_a, velocity_b;
};

// An event ready to deliver.
struct Pending {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit } kind;
    Handle* a;
    Handle* b;
    std::uint32_t gen_a, gen_b;
    ColliderState* ca;
    ColliderState* cb;
    Vec3 point, normal_on_b, velocity_a, velocity_b;
};

class OverlapFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    OverlapFilter filter;

    std::vector<BodyState*> dynamic;  // parents before children, for writing poses back
    std::vector<BodyState*> kinematic;
    std::vector<ColliderState*> loose;  // static volumes and triggers
    // Checked every step: triggers riding on bodies and static volumes seen moving once. The
    // others (a level's geometry, which rarely moves) are checked a slice per step.
    std::vector<ColliderState*> movers;
    std::size_t sweep_cursor = 0;
    std::vector<ColliderState*> dirty_colliders;
    std::vector<BodyState*> dirty_bodies;
    std::vector<JointState*> dirty_joints;
    std::vector<JointState*> joints;  // every live link
    // Scratch lists kept between flushes so steady play allocates nothing.
    std::vector<ColliderState*> batch_colliders;
    std::vector<BodyState*> batch_bodies;
    std::vector<JointState*> batch_joints;
    std::vector<BodyState*> relayer_bodies;  // scratch: objects whose layer changed
    std::vector<ColliderState*> relayer;
    std::vector<PairKey> stay_scratch;
    std::vector<BodyState*> settle_group;  // scratch: the bodies one group of links holds together
    std::uint32_t settle_pass = 0;
    std::uint64_t step_count = 0;
    bool any_dirty = false;
    std::uint32_t layers_revision = 0;
    float step = 0.0f;
    bool shutting_down = false;

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    std::vector<PairKey> stays;
    std::vector<PairKey> ending;  // pairs that lost their last manifold during the step
    std::vector<RawContact> raw;
    std::vector<Pending> pending;
    bool delivering = false;

    // Query helpers.
    btSphereShape query_sphere{1.0f};
    btCollisionObject query_object;

    // Membership.
    void add_collider(ColliderState& c);
    void remove_collider(ColliderState& c);
    void mark_collider(ColliderState& c, bool reshape_only);
    void add_body(BodyState& b);
    void remove_body(BodyState& b);
    void mark_body(BodyState& b, bool rebuild);
    void flush();
    void add_joint(JointState& j);
    void remove_joint(JointState& j);
    void mark_joint(JointState& j);
    void build_joint(JointState& j);
    void unlink(JointState& j);         // out of the world, off both bodies' lists
    void release_joints(BodyState& b);  // links of a body leave the world until it is back

    // Placement (PhysicsWorld.cpp).
    void place_collider(ColliderState& c);
    void detach_from_body(ColliderState& c);
    void build_loose(ColliderState& c);
    void drop_loose(ColliderState& c);
    void make_mover(ColliderState& c);
    void follow(ColliderState& c, const Transform*& memo_parent, Pose& memo_pose);
    void layout_body(BodyState& b, bool rebuild);
    void take_out(BodyState& b);
    void put_in(BodyState& b);
    void list_add(BodyState& b);
    void list_remove(BodyState& b);
    void insert_object(btRigidBody& o, Handle& h, int layer);
    void extract_object(btRigidBody& o, Handle& h);
    void refresh_layers();

    // Stepping.
    void step_once(float h);
    void sync_before();
    void sync_after();
    void settle_linked(float h);

    // Events (PhysicsEvents.cpp).
    void contact_started(btPersistentManifold& m, Handle& a, Handle& b);
    void contact_ended(btPersistentManifold& m, Handle& a, Handle& b);
    void forget_pairs(Handle& h);
    void process_contacts();
    void deliver();
};

// Builds or resizes the library shape of a volume; false when a new shape had to be made.
bool shape_for(ColliderState& c, const ColliderShape& d, const Vec3& scale, bool convex_only);
// World pose of a volume's shape (its object's pose moved by the volume's centre).
Pose collider_world_pose(const Collider& c, const ColliderShape& d);
Rigidbody* find_body(const GameObject& o);

}  // namespace vc::detail
