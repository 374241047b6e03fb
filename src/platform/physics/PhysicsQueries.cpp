// Ray, sphere-cast and overlap queries of the physics world. Every query first brings the world
// up to date with changes made since the last step, and filters by the live layer of each volume
// (so a layer change is seen at once), by trigger-ness and by whether the volume is on.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace vc {

using namespace detail;

namespace {

// Rays and casts "of unlimited length" stop here; far beyond any scene.
constexpr float kLongest = 10000.0f;

// Shared by the three callbacks below. `object_ok` runs for a collision object before its shape is
// tested; `part_ok` runs on a reported hit, once it is known which volume of a body was touched.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
    const BodyState* ignore = nullptr;  // the caster's own body and the triggers it carries

    // Testing `h->body` covers both cases of `ignore`, because build_loose stores the carrying
    // body in the handle of a trigger. A body passes here without a layer test since its parts can
    // sit on different layers, so one answer for the whole object could be wrong.
    bool object_ok(const btCollisionObject* o) const {
        const Handle* h = handle_of(o);
        if (!h || !h->in_world) return false;
        if (ignore && h->body == ignore) return false;
        if (h->kind == HandleKind::Trigger && !triggers) return false;
        if (h->kind != HandleKind::Body) return collider_ok(h->collider);
        return true;  // parts of a body are checked one by one
    }
    // A mask of 9 (bits 0 and 3) accepts layers 0 and 3, while layer 2 gives 4 & 9 = 0. A layer
    // outside 0 to 31 has no bit, so it matches no mask.
    bool collider_ok(const ColliderState* c) const {
        return c && c->world && (layer_bit(c->owner->game_object().layer()) & mask) != 0;
    }
    // A static volume or trigger was checked whole by object_ok; a body's parts one by one here.
    bool part_ok(const btCollisionObject* o, const ColliderState* c) const {
        // A null volume fails on both paths, so a callback may dereference `c` once this has
        // returned true.
        const Handle* h = handle_of(o);
        if (h && h->kind != HandleKind::Body) return c != nullptr;
        return collider_ok(c);
    }
};

// Finds which volume of an object was touched. `child` counts only while the body wears its
// compound shape, whose children carry their ColliderState as user pointer. A body that wears the
// shape of a single part directly has no children, so its first part is the answer whatever
// `child` holds.
ColliderState* part_of(const btCollisionObject* o, int child) {
    const Handle* h = handle_of(o);
    if (!h) return nullptr;
    if (h->kind != HandleKind::Body) return h->collider;
    const BodyState* b = h->body;
    if (b->compound && b->body->getCollisionShape() == b->compound.get()) {
        // An index of -1 (no shape information) or one past the last child gives null, which
        // part_ok then treats as no hit.
        if (child < 0 || child >= b->compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderState*>(b->compound->getChildShape(child)->getUserPointer());
    }
    return b->parts.empty() ? nullptr : b->parts.front();
}

// `rigidbody` is the body that the volume is a part of. A trigger carried by a body is kept as a
// rider and not as a part, so a hit on it reports no rigidbody.
RaycastHit make_hit(ColliderState& c, const Vec3& point, const Vec3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = c.owner;
    hit.game_object = &c.owner->game_object();
    hit.rigidbody = c.body ? c.body->owner : nullptr;
    return hit;
}

// The fraction returned to Bullet limits how far along the ray it goes on looking. Closest mode
// lowers it with each accepted hit; all-hits mode leaves it alone, so volumes behind the first one
// are still reported.
struct RayAll : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>* out = nullptr;  // every hit, or
    bool closest_only;
    RaycastHit best;  // the closest one

    // Replaces the group and mask test of the base class, so the matrix of colliding layers plays
    // no part in what a query finds.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.object_ok(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // A ray that starts inside a volume does not hit it.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (closest_only && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderState* c = part_of(r.m_collisionObject, child);
        // Has to come before m_closestHitFraction is lowered: a part on an unwanted layer would
        // otherwise shorten the ray and hide a wanted volume behind it.
        if (!filter.part_ok(r.m_collisionObject, c)) return m_closestHitFraction;
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 p = from.lerp(to, r.m_hitFraction);
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 20-unit ray is a distance of 5.
        const float d = r.m_hitFraction * length;
        m_collisionObject = r.m_collisionObject;
        if (closest_only) {
            m_closestHitFraction = r.m_hitFraction;
            best = make_hit(*c, to_vc(p), glm::normalize(to_vc(n)), d);
            return r.m_hitFraction;
        }
        // One hit per volume, its nearest (a mesh can be crossed several times).
        for (RaycastHit& h : *out) {
            if (h.collider == c->owner) {
                if (d < h.distance) h = make_hit(*c, to_vc(p), glm::normalize(to_vc(n)), d);
                return m_closestHitFraction;
            }
        }
        out->push_back(make_hit(*c, to_vc(p), glm::normalize(to_vc(n)), d));
        return m_closestHitFraction;
    }
};

// Accepts, rejects and merges hits as RayAll does. The distance is how far the sphere's centre
// travels, not how far away the touched point is: a sphere of radius 0.5 cast straight at a wall
// 10 units ahead reports 9.5.
struct SweepAll : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length;
    std::vector<RaycastHit>* out = nullptr;
    bool closest_only;
    RaycastHit best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.object_ok(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        // Volumes the sphere overlaps where it starts are not hits.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (closest_only && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        ColliderState* c = part_of(r.m_hitCollisionObject, child);
        if (!filter.part_ok(r.m_hitCollisionObject, c)) return m_closestHitFraction;
        const btVector3 n = normal_in_world
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float d = r.m_hitFraction * length;
        // In convex cast results Bullet gives m_hitPointLocal in world space despite its name, so
        // the point needs no transform, unlike the normal.
        const RaycastHit hit = make_hit(*c, to_vc(r.m_hitPointLocal), glm::normalize(to_vc(n)), d);
        if (closest_only) {
            m_closestHitFraction = r.m_hitFraction;
            best = hit;
            return r.m_hitFraction;
        }
        for (RaycastHit& h : *out) {
            if (h.collider == c->owner) {
                if (d < h.distance) h = hit;
                return m_closestHitFraction;
            }
        }
        out->push_back(hit);
        return m_closestHitFraction;
    }
};

// contactTest reports single contact points, so the same volume can come up several times; the
// search in `out` keeps one entry for each, in the order found.
struct OverlapAll : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>* out;
    bool stop_at_first;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.object_ok(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The return value does not end a contactTest. With `stop_at_first` the remaining reports
        // are merely made cheap by leaving here once one volume is known.
        if (stop_at_first && !out->empty()) return 0;
        // The probe can be on either side of the pair. The child index must be taken from the same
        // side as `other`, or part_of would look up the wrong part.
        const bool first_is_probe = w0->getCollisionObject() == probe;
        const btCollisionObject* other = first_is_probe ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderState* c = part_of(other, first_is_probe ? index1 : index0);
        if (!filter.part_ok(other, c)) return 0;
        if (std::find(out->begin(), out->end(), c->owner) == out->end()) out->push_back(c->owner);
        return 0;
    }
};

// Brings a length into 0 to kLongest: -3 becomes 0, 25000 becomes 10000, and infinity or NaN also
// become 10000. The casts treat a length of 0 as a miss.
float clamp_length(float max_distance) {
    return std::isfinite(max_distance) ? std::min(std::max(max_distance, 0.0f), kLongest) : kLongest;
}

}  // namespace

namespace {
// Fills `out` with every hit, or returns the closest in `best` when `out` is null.
bool cast_ray(WorldImpl& w, const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
              QueryTriggers triggers, const Rigidbody* ignore, std::vector<RaycastHit>* out, RaycastHit* best) {
    // The direction need not be a unit vector, but one shorter than about 0.000001 has no usable
    // heading and counts as a miss. (0, 0, 4) has a squared length of 16 and becomes (0, 0, 1),
    // which keeps distances in world units.
    const float len2 = glm::length2(direction);
    if (len2 <= 1e-12f) return false;
    // Volumes and bodies still queued have to be placed first, or the ray would miss new ones and
    // test old shapes.
    w.flush();
    const float length = clamp_length(max_distance);
    if (length <= 0.0f) return false;
    const Vec3 dir = direction / std::sqrt(len2);
    RayAll cb;
    cb.filter = {mask, triggers == QueryTriggers::Collide, ignore ? &ignore->state() : nullptr};
    cb.from = to_bt(origin);
    cb.to = to_bt(origin + dir * length);
    cb.length = length;
    cb.out = out;
    cb.closest_only = out == nullptr;
    w.world.rayTest(cb.from, cb.to, cb);
    // Hits arrive in the order Bullet visits the objects, so nearest-first order has to be made
    // here.
    if (out) {
        std::sort(out->begin(), out->end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !out->empty();
    }
    // A null collider means that no hit was accepted. `best` is then not written, so the caller's
    // RaycastHit keeps what it held.
    if (!cb.best.collider) return false;
    *best = cb.best;
    return true;
}
}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float max_distance,
                           LayerMask mask, QueryTriggers triggers, const Rigidbody* ignore) {
    ++query_count_;
    return cast_ray(*impl_, origin, direction, max_distance, mask, triggers, ignore, nullptr, &hit);
}

// Leaves the counting to the overload it calls, so the query is counted once.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
                           QueryTriggers triggers, const Rigidbody* ignore) {
    RaycastHit hit;
    return raycast(origin, direction, hit, max_distance, mask, triggers, ignore);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                                  LayerMask mask, QueryTriggers triggers) {
    ++query_count_;
    std::vector<RaycastHit> found;
    cast_ray(*impl_, origin, direction, max_distance, mask, triggers, nullptr, &found, nullptr);
    return found;
}

namespace {
// Fills `out` with every hit, or returns the closest in `best` when `out` is null.
bool sweep(WorldImpl& w, const Vec3& origin, float radius, const Vec3& direction, float max_distance, LayerMask mask,
           QueryTriggers triggers, const Rigidbody* ignore, std::vector<RaycastHit>* out, RaycastHit* best) {
    const float len2 = glm::length2(direction);
    // A sphere without a positive radius is treated like a missing direction: no hit, and the
    // queued changes stay queued.
    if (len2 <= 1e-12f || radius <= 0.0f) return false;
    w.flush();
    const float length = clamp_length(max_distance);
    if (length <= 0.0f) return false;
    const Vec3 dir = direction / std::sqrt(len2);
    btSphereShape sphere(radius);
    SweepAll cb;
    cb.filter = {mask, triggers == QueryTriggers::Collide, ignore ? &ignore->state() : nullptr};
    cb.length = length;
    cb.out = out;
    cb.closest_only = out == nullptr;
    const btTransform from(btQuaternion::getIdentity(), to_bt(origin));
    const btTransform to(btQuaternion::getIdentity(), to_bt(origin + dir * length));
    w.world.convexSweepTest(&sphere, from, to, cb, 0.0f);
    // Only closest mode returns true. With a list, `best` is null and the result is false even
    // when there are hits, so sphere_cast_all looks at the list and sorts it itself.
    if (best && cb.best.collider) {
        *best = cb.best;
        return true;
    }
    return false;
}
}  // namespace

bool PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                               float max_distance, LayerMask mask, QueryTriggers triggers, const Rigidbody* ignore) {
    ++query_count_;
    return sweep(*impl_, origin, radius, direction, max_distance, mask, triggers, ignore, nullptr, &hit);
}

std::vector<RaycastHit> PhysicsWorld::sphere_cast_all(const Vec3& origin, float radius, const Vec3& direction,
                                                      float max_distance, LayerMask mask, QueryTriggers triggers) {
    ++query_count_;
    std::vector<RaycastHit> found;
    sweep(*impl_, origin, radius, direction, max_distance, mask, triggers, nullptr, &found, nullptr);
    std::sort(found.begin(), found.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return found;
}

namespace {
// Uses the world's one probe object and sphere, resized and moved for each call, so overlaps in
// the same world must not run inside one another. `out` is emptied first, even when the radius is
// not positive and nothing is searched.
void overlap(WorldImpl& w, const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
             QueryTriggers triggers, bool first_only) {
    out.clear();
    if (radius <= 0.0f) return;
    w.flush();
    w.query_sphere.setUnscaledRadius(radius);
    w.query_object.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    OverlapAll cb;
    // `ignore` keeps its null default, so an overlap also finds the volumes of the body that asks.
    cb.filter = {mask, triggers == QueryTriggers::Collide};
    cb.probe = &w.query_object;
    cb.out = &out;
    cb.stop_at_first = first_only;
    w.world.contactTest(&w.query_object, cb);
}
}  // namespace

std::vector<Collider*> PhysicsWorld::overlap_sphere(const Vec3& center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    ++query_count_;
    std::vector<Collider*> out;
    overlap(*impl_, center, radius, out, mask, triggers, false);
    return out;
}

// Reuses the caller's vector, so repeated queries can do without a new allocation; earlier
// contents are lost.
std::size_t PhysicsWorld::overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                         QueryTriggers triggers) {
    ++query_count_;
    overlap(*impl_, center, radius, out, mask, triggers, false);
    return out.size();
}

bool PhysicsWorld::check_sphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    ++query_count_;
    std::vector<Collider*> out;
    overlap(*impl_, center, radius, out, mask, triggers, true);
    return !out.empty();
}

// Reads the contact manifolds the dispatcher holds now and does not flush, so changes queued since
// then do not show. It walks the manifolds of the whole world, so the cost grows with all touching
// pairs and not just with those of `body`.
std::size_t PhysicsWorld::contacts(const Rigidbody& body, std::vector<ContactPoint>& out) const {
    out.clear();
    const BodyState& b = body.state();
    if (!b.in_world() || !b.body) return 0;
    const btCollisionObject* self = b.body.get();
    btDispatcher& d = impl_->dispatcher;
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        // The body can be either side of a manifold. `first` picks the matching point, index and
        // normal sign below, so the result reads the same in both cases.
        const bool first = m->getBody0() == self;
        if (!first && m->getBody1() != self) continue;
        const btCollisionObject* other = first ? m->getBody1() : m->getBody0();
        if (!other->hasContactResponse()) continue;  // a trigger
        const Handle* h = handle_of(other);
        if (!h || !h->in_world) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ContactPoint c;
            c.point = to_vc(first ? pt.m_positionWorldOnB : pt.m_positionWorldOnA);
            // Bullet's normal points from the second body towards the first. Flipping it when this
            // body is second makes it point from the other object towards this body: up, for a box
            // resting on a floor.
            c.normal = first ? to_vc(pt.m_normalWorldOnB) : -to_vc(pt.m_normalWorldOnB);
            // Negative when the surfaces overlap. Points with a small gap are returned too, as
            // nothing here tests the distance.
            c.separation = pt.getDistance();
            ColliderState* part = part_of(other, first ? pt.m_index1 : pt.m_index0);
            c.collider = part ? part->owner : nullptr;
            c.rigidbody = h->kind == HandleKind::Body && h->body ? h->body->owner : nullptr;
            out.push_back(c);
        }
    }
    return out.size();
}

}  // namespace vc
