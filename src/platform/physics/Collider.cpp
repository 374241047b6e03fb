/*
 * Turns the authored values of a collider into what the physics engine needs: a local-space
 * description from `shape()`, then a Bullet shape with the scale baked in. Setters store the value
 * and mark the collider in its world, when it has one. `shape_for` builds or resizes the Bullet
 * shape held in the `ColliderState` and records what it was built from, which `volume` reads
 * later. `bounds` works instead from the live description and transform, so it needs no Bullet
 * shape.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"

namespace vc {

using detail::ColliderState;

Collider::Collider() : state_(std::make_unique<ColliderState>(*this)) {}

// The world is handed this state in `on_enable`, so it has to let go of it before `state_` is
// freed.
Collider::~Collider() {
    if (state_->world) state_->world->remove_collider(*state_);
}

void Collider::set_is_trigger(bool trigger) {
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    // With no world the new value just stays in the field; the other setters follow the same
    // pattern.
    if (state_->world) state_->world->mark_collider(*state_, false);
}

void Collider::set_friction(float f) {
    if (f == friction_) return;
    friction_ = f;
    if (state_->world) state_->world->mark_collider(*state_, true);
}

void Collider::set_bounciness(float b) {
    if (b == bounciness_) return;
    bounciness_ = b;
    if (state_->world) state_->world->mark_collider(*state_, true);
}

void Collider::shape_changed() {
    if (state_->world) state_->world->mark_collider(*state_, true);
}

Rigidbody* Collider::attached_rigidbody() const {
    return detail::find_body(game_object());
}

void Collider::on_enable() {
    detail::WorldImpl& w = scene().system<PhysicsWorld>().impl();
    w.add_collider(*state_);
}

void Collider::on_disable() {
    if (state_->world) state_->world->remove_collider(*state_);
}

// World-space box from the current transform. It starts as a single point at the transformed
// centre and grows from there, so a switched-off collider, or a mesh without vertices, gives a box
// of zero size.
Bounds Collider::bounds() const {
    const ColliderShape d = shape();
    const Transform& t = game_object().transform();
    Bounds b;
    const Vec3 origin = t.transform_point(d.center);
    b.min = b.max = origin;
    if (!is_active_and_enabled()) return b;
    const Vec3 s = glm::abs(t.lossy_scale());
    const Quat r = t.rotation();
    auto add = [&](const Vec3& p) { b.encapsulate(p); };
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 h = glm::abs(d.size * s) * 0.5f;
            // The three low bits of `i` pick the sign on each axis: i = 5 (binary 101) gives +x,
            // -y, +z. All eight corners are needed because rotation can make any of them the
            // extreme one.
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
                add(origin + r * corner);
            }
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis scale sets its radius.
            const float rad = d.radius * std::max({s.x, s.y, s.z});
            add(origin - Vec3(rad));
            add(origin + Vec3(rad));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int a = d.direction;
            const float rad = d.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            // Distance from the centre to the middle of each cap. Height 2 and radius 0.5 at scale
            // 1 give 0.5; a height below two radii gives 0, which leaves a sphere.
            const float half = std::max(0.0f, d.height * s[a] * 0.5f - rad);
            Vec3 axis{0.0f};
            axis[a] = half;
            const Vec3 e = r * axis;
            add(origin + e - Vec3(rad));
            add(origin + e + Vec3(rad));
            add(origin - e - Vec3(rad));
            add(origin - e + Vec3(rad));
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto* mc = dynamic_cast<const MeshCollider*>(this);
            if (!mc || !mc->mesh()) break;
            bool first = true;
            for (const Vec3& v : mc->mesh()->vertices) {
                const Vec3 p = t.transform_point(v);
                // The first vertex replaces the starting point, as the object's origin may lie
                // outside the mesh and would enlarge the box.
                if (first) {
                    b.min = b.max = p;
                    first = false;
                } else {
                    add(p);
                }
            }
            break;
        }
    }
    return b;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

// Only the kind is filled in. The centre stays zero, so the pose is the object's own, and `bounds`
// and `shape_for` fetch the vertices from the `MeshCollider` itself.
ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    return s;
}

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return game_object ? &game_object->transform() : nullptr;
}

namespace detail {

namespace {
constexpr float kMinSize = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

ColliderState::~ColliderState() = default;

// Volume of the shape as last built, not of the current settings. The 1e-6 floor keeps flattened
// shapes above zero, and a mesh counts as 1 whatever its size. A capsule is a full sphere plus a
// cylinder: radius 0.5 and height 2 give about 0.524 + 0.785 = 1.309.
float ColliderState::volume() const {
    const Vec3 s = glm::abs(built_scale);
    switch (built.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 v = glm::abs(built.size * s);
            return std::max(v.x * v.y * v.z, 1e-6f);
        }
        case ColliderShape::Kind::Sphere: {
            const float r = built.radius * std::max({s.x, s.y, s.z});
            return std::max(4.18879f * r * r * r, 1e-6f);
        }
        case ColliderShape::Kind::Capsule: {
            const int a = built.direction;
            const float r = built.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float h = std::max(0.0f, built.height * s[a] - 2.0f * r);
            return std::max(4.18879f * r * r * r + 3.14159f * r * r * h, 1e-6f);
        }
        case ColliderShape::Kind::Mesh:
            return 1.0f;
    }
    return 1.0f;
}

// Climbs from the object itself towards the root, so the nearest body wins.
Rigidbody* find_body(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (Rigidbody* r = t->game_object().get_component<Rigidbody>()) return r;
    }
    return nullptr;
}

// The pose carries the centre offset, which `shape_for` leaves out of the Bullet shape. Scale
// affects only where the centre lands here; the size is scaled in `shape_for`.
Pose collider_world_pose(const Collider& c, const ColliderShape& d) {
    const Transform& t = c.game_object().transform();
    return {t.transform_point(d.center), t.rotation()};
}

// Returns true when the existing Bullet shape was resized in place, false when `c.shape` is a new
// object and earlier pointers to it are stale.
bool shape_for(ColliderState& c, const ColliderShape& d, const Vec3& scale, bool convex_only) {
    const Vec3 s = glm::abs(scale);
    // Must be worked out before `c.built` is overwritten below. Meshes are excluded, so they are
    // always rebuilt.
    const bool same_kind = c.shape && c.built.kind == d.kind && d.kind != ColliderShape::Kind::Mesh;
    c.built = d;
    c.built_scale = scale;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(d.size * s) * 0.5f, Vec3(kMinSize));
            // At most half the thinnest half extent, so the dimensions left after subtracting it
            // stay positive: a half extent of 0.02 gets margin 0.01, leaving 0.01.
            const float margin = std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z}));
            if (same_kind) {
                auto* box = static_cast<btBoxShape*>(c.shape.get());
                // The margin goes first because Bullet's `setMargin` adjusts the stored
                // dimensions; the next call then overwrites them with the exact values.
                box->setMargin(margin);
                box->setImplicitShapeDimensions(to_bt(half) - btVector3(margin, margin, margin));
                return true;
            }
            auto box = std::make_unique<btBoxShape>(to_bt(half));
            box->setMargin(margin);
            box->setImplicitShapeDimensions(to_bt(half) - btVector3(margin, margin, margin));
            c.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(kMinSize, d.radius * std::max({s.x, s.y, s.z}));
            if (same_kind) {
                static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(r);
                return true;
            }
            c.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int a = d.direction < 0 || d.direction > 2 ? 1 : d.direction;
            const float r = std::max(kMinSize, d.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]));
            const float half = std::max(0.0f, d.height * s[a] * 0.5f - r);
            // A capsule turned to another axis is built anew, since `set_size` takes only the
            // radius and half length.
            if (same_kind && static_cast<CapsuleShape*>(c.shape.get())->getUpAxis() == a) {
                static_cast<CapsuleShape*>(c.shape.get())->set_size(r, half);
                return true;
            }
            c.shape = std::make_unique<CapsuleShape>(a, r, half);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto* mc = dynamic_cast<const MeshCollider*>(c.owner);
            const CollisionMesh* mesh = mc ? mc->mesh().get() : nullptr;
            // The index array and the triangle shape point into these vectors without copying, so
            // the vectors may change only when the shape is being replaced.
            c.mesh_array.reset();
            c.mesh_indices.clear();
            c.mesh_vertices.clear();
            if (mesh) {
                const auto n = static_cast<std::uint32_t>(mesh->vertices.size());
                for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                    const std::uint32_t t0 = mesh->indices[i], t1 = mesh->indices[i + 1], t2 = mesh->indices[i + 2];
                    // Drops a triangle with an index past the vertex list, which Bullet would
                    // otherwise read out of bounds.
                    if (t0 >= n || t1 >= n || t2 >= n) continue;
                    c.mesh_indices.push_back(static_cast<int>(t0));
                    c.mesh_indices.push_back(static_cast<int>(t1));
                    c.mesh_indices.push_back(static_cast<int>(t2));
                }
                for (const Vec3& v : mesh->vertices) {
                    // Uses the signed scale, unlike the other kinds, so a mirrored object keeps a
                    // mirrored mesh.
                    c.mesh_vertices.push_back(v.x * scale.x);
                    c.mesh_vertices.push_back(v.y * scale.y);
                    c.mesh_vertices.push_back(v.z * scale.z);
                }
            }
            // The hull takes every vertex, whether or not a triangle uses it. Without any
            // vertices, a single point at the origin keeps it from being empty.
            if (c.mesh_indices.empty() || convex_only) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (std::size_t i = 0; i + 2 < c.mesh_vertices.size(); i += 3) {
                    hull->addPoint(btVector3(c.mesh_vertices[i], c.mesh_vertices[i + 1], c.mesh_vertices[i + 2]),
                                   false);
                }
                if (c.mesh_vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
                // Points were added with the bounds update turned off, so it is done once here.
                hull->recalcLocalAabb();
                c.shape = std::move(hull);
            } else {
                c.mesh_array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(c.mesh_indices.size() / 3), c.mesh_indices.data(),
                    3 * static_cast<int>(sizeof(int)), static_cast<int>(c.mesh_vertices.size() / 3),
                    c.mesh_vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh_array.get(), true);
            }
            break;
        }
    }
    // Leads from the Bullet shape back to its collider state. Shapes resized in place returned
    // earlier and still carry it.
    c.shape->setUserPointer(&c);
    return false;
}

}  // namespace detail
}  // namespace vc
