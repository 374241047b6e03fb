// Contact and trigger events of the physics world. The library tells us when a contact manifold
// gains its first point and loses its last; a pair of objects can have several manifolds (one per
// touching pair of parts of a compound), so a table counts them per pair and enter / exit are
// delivered once per pair. Events are queued during the step and delivered after it, when the
// world is consistent and game code may switch objects off.
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace vc::detail {

namespace {

ColliderState* collider_of(const Handle& h, int index) {
    if (h.kind != HandleKind::Body) return h.collider;
    const BodyState* b = h.body;
    if (b->compound && b->body->getCollisionShape() == b->compound.get() && index >= 0 &&
        index < b->compound->getNumChildShapes()) {
        if (auto* c = static_cast<ColliderState*>(b->compound->getChildShape(index)->getUserPointer())) return c;
    }
    return b->parts.empty() ? nullptr : b->parts.front();
}

Rigidbody* rigidbody_of(const Handle& h) {
    if (h.kind == HandleKind::Static) return nullptr;
    return h.body ? h.body->owner : nullptr;
}

Vec3 velocity_of(const btCollisionObject* o) {
    const btRigidBody* b = btRigidBody::upcast(o);
    return b ? to_vc(b->getLinearVelocity()) : Vec3{0.0f};
}

bool is_trigger_pair(const Handle& a, const Handle& b) {
    return a.kind == HandleKind::Trigger || b.kind == HandleKind::Trigger;
}

// The objects told about an event on one side: the volume's object and its body's, if different.
template <class Fn>
void for_each_receiver(const Handle& h, ColliderState& c, Fn&& fn) {
    GameObject& own = c.owner->game_object();
    GameObject* body_object = nullptr;
    if (Rigidbody* r = rigidbody_of(h)) body_object = &r->game_object();
    auto visit = [&](GameObject& o) {
        const auto& comps = o.components();
        const std::size_t n = comps.size();
        for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            if (comp->is_active_and_enabled()) fn(*comp);
        }
    };
    visit(own);
    if (body_object && body_object != &own) visit(*body_object);
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
        return false;
    }
    const Handle* a = handle_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Handle* b = handle_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    const bool a_trigger = a->kind == HandleKind::Trigger;
    const bool b_trigger = b->kind == HandleKind::Trigger;
    if (a_trigger || b_trigger) {
        // A trigger never reacts to the body it rides on; otherwise one side needs a body.
        if (a->body && a->body == b->body) return false;
        return (a->body != nullptr) || (b->body != nullptr);
    }
    // Solid volumes: only a moving (dynamic) body makes a contact worth computing.
    const bool a_dynamic = a->kind == HandleKind::Body && a->body->dynamic();
    const bool b_dynamic = b->kind == HandleKind::Body && b->body->dynamic();
    return a_dynamic || b_dynamic;
}

void WorldImpl::contact_started(btPersistentManifold& m, Handle& a, Handle& b) {
    if (m.getNumContacts() <= 0) return;
    const btManifoldPoint& pt = m.getContactPoint(0);
    RawContact r;
    r.started = true;
    r.a = &a;
    r.b = &b;
    r.gen_a = a.generation;
    r.gen_b = b.generation;
    r.ca = collider_of(a, pt.m_index0);
    r.cb = collider_of(b, pt.m_index1);
    r.point = (to_vc(pt.m_positionWorldOnA) + to_vc(pt.m_positionWorldOnB)) * 0.5f;
    r.normal_on_b = to_vc(pt.m_normalWorldOnB);
    r.velocity_a = velocity_of(m.getBody0());
    r.velocity_b = velocity_of(m.getBody1());
    raw.push_back(r);
}

void WorldImpl::contact_ended(btPersistentManifold&, Handle& a, Handle& b) {
    RawContact r{};
    r.started = false;
    r.a = &a;
    r.b = &b;
    r.gen_a = a.generation;
    r.gen_b = b.generation;
    raw.push_back(r);
}

namespace {
void erase_pair(WorldImpl& w, std::unordered_map<PairKey, PairState, PairKeyHash>::iterator it) {
    const PairKey key = it->first;
    PairState& p = it->second;
    if (p.stay_index >= 0) {
        const auto i = static_cast<std::size_t>(p.stay_index);
        const PairKey moved = w.stays.back();
        w.stays[i] = moved;
        w.stays.pop_back();
        if (!(moved == key)) {
            auto m = w.pairs.find(moved);
            if (m != w.pairs.end()) m->second.stay_index = static_cast<int>(i);
        }
    }
    --key.a->pair_count;
    --key.b->pair_count;
    w.pairs.erase(it);
}
}  // namespace

void WorldImpl::forget_pairs(Handle& h) {
    if (h.pair_count <= 0) return;
    if (shutting_down) {  // everything is leaving: drop the table at once, not pair by pair
        pairs.clear();
        stays.clear();
        return;
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        auto next = std::next(it);
        if (it->first.a == &h || it->first.b == &h) erase_pair(*this, it);
        it = next;
        if (h.pair_count <= 0) break;
    }
}

void WorldImpl::process_contacts() {
    ++step_count;
    for (const RawContact& r0 : raw) {
        if (r0.a->generation != r0.gen_a || r0.b->generation != r0.gen_b || !r0.a->in_world || !r0.b->in_world) {
            continue;
        }
        RawContact r = r0;
        if (r.b < r.a) {
            std::swap(r.a, r.b);
            std::swap(r.gen_a, r.gen_b);
            std::swap(r.ca, r.cb);
            std::swap(r.velocity_a, r.velocity_b);
            r.normal_on_b = -r.normal_on_b;
        }
        const PairKey key{r.a, r.b};
        const bool trigger = is_trigger_pair(*r.a, *r.b);
        if (r.started) {
            if (!r.ca || !r.cb) continue;
            auto [it, inserted] = pairs.try_emplace(key);
            PairState& p = it->second;
            if (inserted) {
                ++r.a->pair_count;
                ++r.b->pair_count;
            }
            if (p.manifolds++ > 0) continue;
            if (p.ending) {  // emptied and refilled in the same step: still the same overlap
                p.ending = false;
                continue;
            }
            p.trigger = trigger;
            p.ca = r.ca;
            p.cb = r.cb;
            p.entered_step = step_count;
            if (trigger) {
                p.stay_index = static_cast<int>(stays.size());
                stays.push_back(key);
            }
            pending.push_back({trigger ? Pending::Kind::TriggerEnter : Pending::Kind::CollisionEnter, r.a, r.b, r.gen_a,
                               r.gen_b, r.ca, r.cb, r.point, r.normal_on_b, r.velocity_a, r.velocity_b});
        } else {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            if (--it->second.manifolds > 0 || it->second.ending) continue;
            it->second.ending = true;
            ending.push_back(key);
        }
    }
    raw.clear();
    // Some shape pairs (two spheres) have their contact emptied and refilled within a step; only
    // a pair still without a manifold at the end of the step has really come apart.
    for (const PairKey& key : ending) {
        auto it = pairs.find(key);
        if (it == pairs.end() || !it->second.ending) continue;
        const PairState p = it->second;
        pending.push_back({p.trigger ? Pending::Kind::TriggerExit : Pending::Kind::CollisionExit, key.a, key.b,
                           key.a->generation, key.b->generation, p.ca, p.cb, Vec3{0.0f}, Vec3{0.0f, 1.0f, 0.0f},
                           Vec3{0.0f}, Vec3{0.0f}});
        erase_pair(*this, it);
    }
    ending.clear();
}

namespace {

bool live(const Pending& e) {
    return e.a->in_world && e.b->in_world && e.a->generation == e.gen_a && e.b->generation == e.gen_b && e.ca->world &&
           e.cb->world;
}

void send_trigger(Pending::Kind kind, const Handle& h, ColliderState& self, ColliderState& other) {
    Collider& o = *other.owner;
    for_each_receiver(h, self, [&](Component& c) {
        switch (kind) {
            case Pending::Kind::TriggerEnter:
                c.on_trigger_enter(o);
                break;
            case Pending::Kind::TriggerStay:
                c.on_trigger_stay(o);
                break;
            default:
                c.on_trigger_exit(o);
                break;
        }
    });
}

void send_collision(bool enter, const Handle& self_h, ColliderState& self, const Handle& other_h, ColliderState& other,
                    const Vec3& point, const Vec3& normal, const Vec3& relative_velocity) {
    Collision col;
    col.collider = other.owner;
    col.rigidbody = rigidbody_of(other_h);
    col.game_object = &other.owner->game_object();
    col.this_collider = self.owner;
    col.relative_velocity = relative_velocity;
    col.relative_speed = glm::length(relative_velocity);
    col.point = point;
    col.normal = normal;
    for_each_receiver(self_h, self, [&](Component& c) {
        if (enter) {
            c.on_collision_enter(col);
        } else {
            c.on_collision_exit(col);
        }
    });
}

void dispatch(const Pending& e) {
    if (!live(e)) return;
    switch (e.kind) {
        case Pending::Kind::TriggerEnter:
        case Pending::Kind::TriggerStay:
        case Pending::Kind::TriggerExit:
            send_trigger(e.kind, *e.a, *e.ca, *e.cb);
            if (live(e)) send_trigger(e.kind, *e.b, *e.cb, *e.ca);
            break;
        case Pending::Kind::CollisionEnter:
        case Pending::Kind::CollisionExit: {
            const bool enter = e.kind == Pending::Kind::CollisionEnter;
            // The normal is reported on b pointing towards a: from the other volume to a.
            send_collision(enter, *e.a, *e.ca, *e.b, *e.cb, e.point, e.normal_on_b, e.velocity_b - e.velocity_a);
            if (live(e)) {
                send_collision(enter, *e.b, *e.cb, *e.a, *e.ca, e.point, -e.normal_on_b, e.velocity_a - e.velocity_b);
            }
            break;
        }
    }
}

}  // namespace

void WorldImpl::deliver() {
    if (shutting_down) {
        pending.clear();
        return;
    }
    delivering = true;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending e = pending[i];
        dispatch(e);
    }
    pending.clear();
    // Every step while overlapping, from the step after the one that reported the enter.
    stay_scratch.assign(stays.begin(), stays.end());
    for (const PairKey& key : stay_scratch) {
        auto it = pairs.find(key);
        if (it == pairs.end() || it->second.entered_step == step_count) continue;
        const PairState& p = it->second;
        dispatch({Pending::Kind::TriggerStay, key.a, key.b, key.a->generation, key.b->generation, p.ca, p.cb,
                  Vec3{0.0f}, Vec3{0.0f}, Vec3{0.0f}, Vec3{0.0f}});
    }
    delivering = false;
}

}  // namespace vc::detail
