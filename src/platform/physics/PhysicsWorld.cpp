/*
 * Keeps a Bullet world in line with the scene and advances it by fixed steps. Changes only queue a
 * collider, body or joint; `flush` applies the queues in that order, because placing a collider
 * can mark its body and laying out a body can release its joints. A placed volume is either part
 * of a body and lends it its shape, or loose with a collision object of its own. `step_once`
 * flushes, copies moved transforms in, simulates, copies results out and then handles contacts.
 * Remembered local poses and parents tell edits by game code from the simulation's own writes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"

namespace vc {

using namespace detail;

namespace detail {

namespace {
// A kinematic body whose object jumps further than this in one step was placed, not driven:
// it arrives with no velocity instead of hitting what it meets at an absurd speed.
constexpr float kTeleportSpeed = 200.0f;

// Bullet's contact and material callbacks are global, so all worlds share them: the first world
// installs them and the last one to go puts the old material callbacks back.
int g_world_count = 0;

// The callback receives no world, so it is found through the handles. Pairs with a volume already
// leaving its world, or from two different worlds, are dropped.
void on_contact_started(btPersistentManifold* const& m) {
    Handle* a = handle_of(m->getBody0());
    Handle* b = handle_of(m->getBody1());
    if (!a || !b || !a->in_world || !b->in_world || !a->world || a->world != b->world) return;
    a->world->contact_started(*m, *a, *b);
}

void on_contact_ended(btPersistentManifold* const& m) {
    Handle* a = handle_of(m->getBody0());
    Handle* b = handle_of(m->getBody1());
    if (!a || !b || !a->in_world || !b->in_world || !a->world || a->world != b->world) return;
    a->world->contact_ended(*m, *a, *b);
}

// Two touching volumes use the average of their friction and of their bounciness (the library
// multiplies them, which makes a bouncy ball dead on a plain floor).
btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
CalculateCombinedCallback g_saved_friction = nullptr;
CalculateCombinedCallback g_saved_restitution = nullptr;

// Stores what `follow` later compares to decide whether a volume moved. Without a parent the
// parent pose is a plain default, so `parent_pose` may then hold anything.
void remember_place(ColliderState& c, const Pose& parent_pose) {
    const Transform& t = c.owner->transform();
    c.last_local_position = t.local_position();
    c.last_local_rotation = t.local_rotation();
    c.last_parent = t.parent();
    c.last_parent_pose = t.parent() ? parent_pose : Pose{};
}

// A root has depth 0. list_add sorts moving bodies by this, so parents come before their children.
int depth_of(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// q and -q are the same turn, hence the absolute value of w. The limit lets through turns of up to
// about 0.16 degrees.
bool near_identity(const Quat& q) {
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

template <class T>
void erase_value(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// The revision is stored at the end so that the first flush does not refresh layers for a matrix
// that has not changed since.
WorldImpl::WorldImpl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(to_bt(o.gravity()));
    // Only moving objects need their boxes refreshed each step; moved statics are refreshed when moved.
    world.setForceUpdateAllAabbs(false);
    // New boxes find their pairs at the next step, not at insertion: a pool of members made at one
    // spot and switched off in the same frame then never builds (and tears down) all their pairs.
    broadphase.m_deferedcollide = true;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    query_object.setCollisionShape(&query_sphere);
    if (g_world_count++ == 0) {
        gContactStartedCallback = on_contact_started;
        gContactEndedCallback = on_contact_ended;
        g_saved_friction = gCalculateCombinedFrictionCallback;
        g_saved_restitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = average_friction;
        gCalculateCombinedRestitutionCallback = average_restitution;
    }
    raw.reserve(256);
    pending.reserve(256);
    layers_revision = o.layers().revision();
}

// Each loop relies on its remove call to shorten the list it reads from.
WorldImpl::~WorldImpl() {
    shutting_down = true;
    // Anything still live leaves now so no volume, body or link points at a dead world.
    while (!joints.empty()) remove_joint(*joints.back());
    while (!loose.empty()) remove_collider(*loose.back());
    while (!dynamic.empty()) remove_body(*dynamic.back());
    while (!kinematic.empty()) remove_body(*kinematic.back());
    // Walked after the removals, because remove_body queues the parts and riders it sets free and
    // so adds to this list.
    for (ColliderState* c : dirty_colliders) c->world = nullptr;
    for (JointState* j : dirty_joints) j->world = nullptr;
    for (BodyState* b : dirty_bodies) b->world = nullptr;
    if (--g_world_count == 0) {
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
        gCalculateCombinedFrictionCallback = g_saved_friction;
        gCalculateCombinedRestitutionCallback = g_saved_restitution;
    }
}

// The layer's bit is the object's group and its matrix row the mask: layer 3 joins group 8. A body
// without volumes wears an empty shape and gets mask 0, yet it is still simulated and can hang on
// joints.
void WorldImpl::insert_object(btRigidBody& o, Handle& h, int layer) {
    h.world = this;
    h.in_world = true;
    const LayerMask mask = owner.layers().collision_mask(layer);
    world.addRigidBody(&o, static_cast<int>(layer_bit(layer)),
                       h.kind == HandleKind::Body && o.getCollisionShape() &&
                               o.getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE
                           ? 0
                           : static_cast<int>(mask));
}

// Does nothing for an object that is not in the world, so callers need not check. The generation
// changes with each removal, so a number noted earlier no longer matches.
void WorldImpl::extract_object(btRigidBody& o, Handle& h) {
    if (!h.in_world) return;
    h.in_world = false;  // contact ends reported during removal are not events
    ++h.generation;
    forget_pairs(h);
    world.removeRigidBody(&o);
}

// ---- membership ----

void WorldImpl::add_collider(ColliderState& c) {
    c.world = this;
    c.transform = &c.owner->transform();
    c.handle.world = this;
    mark_collider(c, false);
}

void WorldImpl::remove_collider(ColliderState& c) {
    // The queue holds plain pointers, so the volume has to leave it before its owner can go away.
    if (c.dirty) {
        erase_value(dirty_colliders, &c);
        c.dirty = false;
    }
    if (c.body) detach_from_body(c);
    drop_loose(c);
    c.world = nullptr;
}

// `reshape` survives only if every mark since the last flush was a mere reshape. One full mark,
// before or after, makes it false and the volume is placed anew.
void WorldImpl::mark_collider(ColliderState& c, bool reshape_only) {
    if (!c.dirty) {
        c.dirty = true;
        c.reshape = reshape_only;
        dirty_colliders.push_back(&c);
    } else {
        c.reshape = c.reshape && reshape_only;
    }
    any_dirty = true;
}

// The walk stops at a child with a Rigidbody of its own, since the volumes from there down belong
// to that body.
void WorldImpl::add_body(BodyState& b) {
    b.world = this;
    b.handle.world = this;
    mark_body(b, true);
    // Volumes already live below this body join it.
    std::vector<Transform*> stack{&b.owner->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Collider* c : t->game_object().get_components<Collider>()) {
            if (c->state().world == this) mark_collider(c->state(), false);
        }
        for (Transform* child : t->children()) {
            if (!child->game_object().get_component<Rigidbody>()) stack.push_back(child);
        }
    }
}

// take_out runs first and saves the velocities of a moving body. Parts and riders then forget the
// body and are queued, so the next flush can hand them to a body further up or make them loose.
void WorldImpl::remove_body(BodyState& b) {
    if (b.dirty) {
        erase_value(dirty_bodies, &b);
        b.dirty = false;
    }
    take_out(b);
    // A copy, so that the loop does not depend on b.joints staying unchanged while links are
    // undone.
    const std::vector<JointState*> links = b.joints;
    for (JointState* j : links) {
        unlink(*j);
        if (j->world == this) mark_joint(*j);
    }
    for (ColliderState* c : b.parts) {
        c->body = nullptr;
        c->child_index = -1;
        if (c->world) mark_collider(*c, false);
    }
    b.parts.clear();
    for (ColliderState* c : b.riders) {
        c->rider = nullptr;
        c->handle.body = nullptr;
        if (c->world) mark_collider(*c, false);
    }
    b.riders.clear();
    b.world = nullptr;
}

// The opposite rule to mark_collider: one request for a rebuild is enough to keep `rebuild` set
// until the flush.
void WorldImpl::mark_body(BodyState& b, bool rebuild) {
    if (!b.dirty) {
        b.dirty = true;
        b.rebuild = rebuild;
        dirty_bodies.push_back(&b);
    } else {
        b.rebuild = b.rebuild || rebuild;
    }
    any_dirty = true;
}

void WorldImpl::flush() {
    // Has to come before the any_dirty test, because refresh_layers works by marking objects and
    // so sets that flag.
    if (owner.layers().revision() != layers_revision) {
        layers_revision = owner.layers().revision();
        refresh_layers();
    }
    if (!any_dirty) return;
    any_dirty = false;
    while (!dirty_colliders.empty()) {
        // Swapping the queue out lets place_collider mark more objects without disturbing this
        // loop; the outer loop picks up whatever was added. The batch is a member, so its storage
        // is reused.
        std::vector<ColliderState*>& batch = batch_colliders;
        batch.swap(dirty_colliders);
        for (ColliderState* c : batch) {
            c->dirty = false;
            if (c->world == this) place_collider(*c);
            c->reshape = false;
        }
        batch.clear();
    }
    while (!dirty_bodies.empty()) {
        std::vector<BodyState*>& batch = batch_bodies;
        batch.swap(dirty_bodies);
        for (BodyState* b : batch) {
            b->dirty = false;
            const bool rebuild = b->rebuild;
            b->rebuild = false;
            if (b->world == this) layout_body(*b, rebuild);
        }
        batch.clear();
    }
    while (!dirty_joints.empty()) {
        std::vector<JointState*>& batch = batch_joints;
        batch.swap(dirty_joints);
        for (JointState* j : batch) {
            j->dirty = false;
            if (j->world == this) build_joint(*j);
        }
        batch.clear();
    }
}

void WorldImpl::refresh_layers() {
    // Collision rows changed: every object re-joins with its new filter (rare: scene set-up).
    std::vector<BodyState*> bodies(dynamic.begin(), dynamic.end());
    bodies.insert(bodies.end(), kinematic.begin(), kinematic.end());
    for (BodyState* b : bodies) mark_body(*b, true);
    for (ColliderState* c : loose) mark_collider(*c, false);
}

// ---- placement ----

void WorldImpl::place_collider(ColliderState& c) {
    Collider& col = *c.owner;
    Rigidbody* rb = find_body(col.game_object());
    // A trigger does not become a part of a body, since its shape must not add to the body's mass
    // centre or push anything.
    BodyState* desired = (!col.is_trigger() && rb) ? &rb->state() : nullptr;
    if (c.body && c.body != desired) detach_from_body(c);
    if (desired) {
        drop_loose(c);
        if (desired->world != this) return;  // its body is not live: the volume waits for it
        if (!c.body) {
            c.body = desired;
            desired->parts.push_back(&c);
            mark_body(*desired, true);
        } else {
            // A pure reshape asks for a layout without a rebuild, which lets layout_body keep the
            // body in the world.
            mark_body(*desired, !c.reshape);
        }
        return;
    }
    BodyState* rider = (col.is_trigger() && rb && rb->state().world == this) ? &rb->state() : nullptr;
    if (rider != c.rider) {
        if (c.rider) erase_value(c.rider->riders, &c);
        c.rider = rider;
        if (rider) rider->riders.push_back(&c);
        // Riders are kinematic and the others static. Clearing `reshape` makes build_loose take
        // the object out and insert it again with the new flags.
        c.reshape = false;
    }
    build_loose(c);
}

void WorldImpl::detach_from_body(ColliderState& c) {
    BodyState* b = c.body;
    if (!b) return;
    // Out of the world at once: its compound must not keep pointing at this volume's shape.
    take_out(*b);
    erase_value(b->parts, &c);
    c.body = nullptr;
    c.child_index = -1;
    if (b->world == this) mark_body(*b, true);
}

// Gives the volume its own zero-mass object. When only its size changed and the shape object was
// kept, the object stays in the world and just its box is refreshed; otherwise it is taken out and
// inserted again.
void WorldImpl::build_loose(ColliderState& c) {
    Collider& col = *c.owner;
    Transform& t = col.game_object().transform();
    const ColliderShape d = col.shape();
    const bool kept = shape_for(c, d, t.lossy_scale(), false);
    const bool in_place = kept && c.reshape && c.handle.in_world;
    if (!c.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
        c.object = std::make_unique<btRigidBody>(info);
        c.object->setUserPointer(&c.handle);
    }
    if (!in_place) extract_object(*c.object, c.handle);
    c.object->setCollisionShape(c.shape.get());
    int flags =
        c.object->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= c.rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (col.is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.handle.kind = col.is_trigger() ? HandleKind::Trigger : HandleKind::Static;
    c.handle.collider = &c;
    c.handle.body = c.rider;
    // The object sits at the shape's centre, scaled and turned with the transform. At (10, 0, 0),
    // turned 90 degrees about Y, with centre (1, 0, 0) and scale 2, the offset (2, 0, 0) turns
    // into (0, 0, -2) and the object lands at (10, 0, -2).
    c.last_pose = {t.position(), t.rotation()};
    remember_place(c, t.parent() ? Pose{t.parent()->position(), t.parent()->rotation()} : Pose{});
    const btTransform tr(to_bt(c.last_pose.rotation),
                         to_bt(c.last_pose.position + c.last_pose.rotation * (d.center * c.built_scale)));
    c.object->setWorldTransform(tr);
    c.object->setInterpolationWorldTransform(tr);
    c.object->setFriction(col.friction());
    c.object->setRestitution(col.bounciness());
    c.layer = col.game_object().layer();
    if (in_place) {
        world.updateSingleAabb(c.object.get());
        if (c.rider) c.object->activate(true);  // statics stay asleep, as the library keeps them
    } else {
        insert_object(*c.object, c.handle, c.layer);
        if (c.rider) c.object->setActivationState(ACTIVE_TAG);
    }
    if (c.loose_index < 0) {
        c.loose_index = static_cast<int>(loose.size());
        loose.push_back(&c);
    }
    if (c.rider) make_mover(c);
}

// Movers are checked in every step. A volume stays one until drop_loose, even if it stops moving.
void WorldImpl::make_mover(ColliderState& c) {
    if (c.mover_index >= 0) return;
    c.mover_index = static_cast<int>(movers.size());
    movers.push_back(&c);
}

void WorldImpl::drop_loose(ColliderState& c) {
    if (c.object) extract_object(*c.object, c.handle);
    if (c.loose_index >= 0) {
        // Removal by moving the last entry into the gap, so order is not kept. The index is set to
        // -1 last, which also holds when the volume is itself the last entry.
        ColliderState* last = loose.back();
        loose[static_cast<std::size_t>(c.loose_index)] = last;
        last->loose_index = c.loose_index;
        loose.pop_back();
        c.loose_index = -1;
    }
    if (c.mover_index >= 0) {
        ColliderState* last = movers.back();
        movers[static_cast<std::size_t>(c.mover_index)] = last;
        last->mover_index = c.mover_index;
        movers.pop_back();
        c.mover_index = -1;
    }
    if (c.rider) {
        erase_value(c.rider->riders, &c);
        c.rider = nullptr;
        c.handle.body = nullptr;
    }
}

// Fits the Bullet body to its parts: their places in body space, the mass centre, then the shape.
// It either updates the shape in place or takes the body out, rebuilds it and inserts it again.
void WorldImpl::layout_body(BodyState& b, bool rebuild) {
    Rigidbody& r = *b.owner;
    Transform& t = r.transform();
    const Pose object{t.position(), t.rotation()};
    const Quat inv = glm::inverse(object.rotation);
    bool kept = true;
    for (ColliderState* c : b.parts) {
        const ColliderShape d = c->owner->shape();
        Transform& ct = c->owner->transform();
        if (!shape_for(*c, d, ct.lossy_scale(), !r.is_kinematic())) kept = false;
        const Pose cw = collider_world_pose(*c->owner, d);
        c->part_position = inv * (cw.position - object.position);
        c->part_rotation = glm::normalize(inv * cw.rotation);
    }
    // Kept because the Bullet body is still placed around the old mass centre; the in-place path
    // needs it to work out where the object is.
    const Vec3 old_com = b.com;
    // An explicit centre wins, scaled with the object. Otherwise it is the average of the part
    // positions weighted by volume: volumes 1 at x = 0 and 3 at x = 4 give x = 3.
    if (b.explicit_com) {
        b.com = b.explicit_com_local * t.lossy_scale();
    } else if (!b.parts.empty()) {
        Vec3 sum{0.0f};
        float total = 0.0f;
        for (ColliderState* c : b.parts) {
            const float v = c->volume();
            sum += c->part_position * v;
            total += v;
        }
        b.com = sum / total;
    } else {
        b.com = Vec3{0.0f};
    }
    // A lone part that is unturned and centred on the mass centre can lend its shape directly. Any
    // offset or turn needs a compound, as a Bullet body has its origin at the mass centre.
    const bool direct = b.parts.size() == 1 && glm::length2(b.parts[0]->part_position - b.com) < 1e-10f &&
                        near_identity(b.parts[0]->part_rotation);
    btCollisionShape* current = b.body->getCollisionShape();

    // A resize keeps the body in the world (and its contacts) when its make-up is unchanged.
    bool same_structure = !rebuild && kept && b.in_world() && !b.parts.empty();
    if (same_structure) {
        if (direct) {
            same_structure = current == b.parts[0]->shape.get();
        } else {
            // The children must be the very same shape objects in the same order, because the
            // transforms below are written by index.
            same_structure = b.compound && current == b.compound.get() &&
                             b.compound->getNumChildShapes() == static_cast<int>(b.parts.size());
            for (std::size_t i = 0; same_structure && i < b.parts.size(); ++i) {
                same_structure = b.compound->getChildShape(static_cast<int>(i)) == b.parts[i]->shape.get();
            }
        }
    }
    if (same_structure) {
        if (!direct) {
            for (std::size_t i = 0; i < b.parts.size(); ++i) {
                const ColliderState& c = *b.parts[i];
                b.compound->updateChildTransform(
                    static_cast<int>(i), btTransform(to_bt(c.part_rotation), to_bt(c.part_position - b.com)), false);
            }
            b.compound->recalculateLocalAabb();
        }
        Pose pose = object;
        // The simulation owns the pose of a moving body, so it is read back with the old centre
        // before the new one applies. Using the new centre for both would shift the object by the
        // difference.
        if (b.dynamic()) {
            const Vec3 new_com = b.com;
            b.com = old_com;
            pose = b.object_pose();
            b.com = new_com;
        }
        b.set_from_object_pose(pose, b.dynamic());
        // Bullet keeps joint frames relative to the mass centre, so joints made for the old centre
        // no longer fit.
        if (b.com != old_com) release_joints(b);
        // Until a step has stored its length, the scene's fixed step length stands in.
        b.apply_settings(step > 0.0f ? step : r.time().fixed_delta_time());
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
        return;
    }

    take_out(b);
    b.depth = depth_of(t);
    btCollisionShape* shape = &b.empty;
    if (b.parts.size() == 1 && direct) {
        shape = b.parts[0]->shape.get();
        b.parts[0]->child_index = -1;
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            ColliderState& c = *b.parts[i];
            b.compound->addChildShape(btTransform(to_bt(c.part_rotation), to_bt(c.part_position - b.com)),
                                      c.shape.get());
            c.child_index = static_cast<int>(i);
        }
        shape = b.compound.get();
    }
    // The new shape is set before the compound is freed, so the body does not point at a destroyed
    // shape.
    b.body->setCollisionShape(shape);
    if (shape != b.compound.get()) b.compound.reset();
    if (b.parts.empty() && r.is_kinematic()) return;  // nothing to collide and nothing to move
    b.apply_settings(step > 0.0f ? step : r.time().fixed_delta_time());
    b.set_from_object_pose(object, false);
    if (b.dynamic()) {
        // Restores the velocities that take_out saved. The factors zero the axes on which the body
        // may not move or turn.
        b.body->setLinearVelocity(to_bt(b.velocity) * b.body->getLinearFactor());
        b.body->setAngularVelocity(to_bt(b.angular_velocity) * b.body->getAngularFactor());
    }
    b.layer = t.game_object().layer();
    insert_object(*b.body, b.handle, b.layer);
    // Applied again because Bullet's addRigidBody writes the world's gravity into a moving body.
    b.apply_settings(step > 0.0f ? step : r.time().fixed_delta_time());
    b.body->activate(true);
    b.last_local_position = t.local_position();
    b.last_local_rotation = t.local_rotation();
    b.last_parent = t.parent();
    b.moved_by_call = false;
    list_add(b);
}

// Joints go first, while the body is still in the world. The velocities are saved so that a
// rebuild does not stop a moving body.
void WorldImpl::take_out(BodyState& b) {
    release_joints(b);
    if (b.in_world()) {
        if (b.dynamic()) {
            b.velocity = to_vc(b.body->getLinearVelocity());
            b.angular_velocity = to_vc(b.body->getAngularVelocity());
        }
        extract_object(*b.body, b.handle);
    }
    list_remove(b);
}

void WorldImpl::list_add(BodyState& b) {
    if (b.list_index >= 0) return;
    if (b.owner->is_kinematic()) {
        b.in_kinematic_list = true;
        b.list_index = static_cast<int>(kinematic.size());
        kinematic.push_back(&b);
        return;
    }
    b.in_kinematic_list = false;
    // A new body goes after those of equal depth: with depths 0, 1, 1, 2 a body of depth 1 lands
    // at index 3, and the indices from there on are renumbered.
    auto at = std::upper_bound(dynamic.begin(), dynamic.end(), b.depth,
                               [](int d, const BodyState* x) { return d < x->depth; });
    const auto pos = static_cast<std::size_t>(at - dynamic.begin());
    dynamic.insert(at, &b);
    for (std::size_t i = pos; i < dynamic.size(); ++i) dynamic[i]->list_index = static_cast<int>(i);
}

void WorldImpl::list_remove(BodyState& b) {
    if (b.list_index < 0) return;
    const auto i = static_cast<std::size_t>(b.list_index);
    // Uses the list noted on entry, since the body may have switched between kinematic and moving
    // by now. Moving bodies are erased in place to keep the depth order; kinematic ones need no
    // order.
    if (b.in_kinematic_list) {
        BodyState* last = kinematic.back();
        kinematic[i] = last;
        last->list_index = b.list_index;
        kinematic.pop_back();
    } else {
        dynamic.erase(dynamic.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t j = i; j < dynamic.size(); ++j) dynamic[j]->list_index = static_cast<int>(j);
    }
    b.list_index = -1;
}

// ---- stepping ----

void WorldImpl::sync_before() {
    relayer.clear();
    for (BodyState* b : dynamic) {
        Transform& t = b->owner->transform();
        // Only noted here: layout_body takes the body out of the list that is being walked.
        if (t.game_object().layer() != b->layer) relayer_bodies.push_back(b);
        // Compares local values, so a moving parent does not count as an edit of this body;
        // sync_after has stored what the simulation wrote itself.
        if (t.local_position() != b->last_local_position || t.local_rotation() != b->last_local_rotation ||
            t.parent() != b->last_parent) {
            // Game code placed the body: it jumps there keeping its velocity.
            b->set_from_object_pose({t.position(), t.rotation()}, false);
            b->body->activate(true);
            b->last_local_position = t.local_position();
            b->last_local_rotation = t.local_rotation();
            b->last_parent = t.parent();
        }
        b->moved_by_call = false;
    }
    for (BodyState* b : kinematic) {
        Transform& t = b->owner->transform();
        if (t.game_object().layer() != b->layer) relayer_bodies.push_back(b);
        const Pose p{t.position(), t.rotation()};
        if (!(p == b->last_world)) {
            // At a step of 0.02 the limit is 4 units: a move of 3 is driven, one of 5 is placed. A
            // move made by call counts as driven at any distance.
            const bool placed =
                !b->moved_by_call && glm::length(p.position - b->last_world.position) > kTeleportSpeed * step;
            b->set_from_object_pose(p, !placed);
            b->body->activate(true);
        }
        b->moved_by_call = false;
    }
    // Siblings usually sit next to each other in the lists, so a parent's world pose is worked
    // out once for a run of them.
    const Transform* memo_parent = nullptr;
    Pose memo_pose;
    for (std::size_t i = 0; i < movers.size(); ++i) follow(*movers[i], memo_parent, memo_pose);
    // A slice of the rest: every volume is looked at within eight steps (0.16 s at the normal
    // step); once seen moving it is followed every step.
    if (!loose.empty()) {
        // With 100 loose volumes all are checked, with 800 it is 128, with 4000 it is 500. The
        // cursor carries on in the next step where this one stopped.
        std::size_t budget = std::min(loose.size(), std::max<std::size_t>(128, (loose.size() + 7) / 8));
        memo_parent = nullptr;
        while (budget-- > 0) {
            if (sweep_cursor >= loose.size()) sweep_cursor = 0;
            ColliderState* c = loose[sweep_cursor++];
            if (c->mover_index < 0) follow(*c, memo_parent, memo_pose);
        }
    }
    // New layers: re-join with the new filter.
    for (BodyState* b : relayer_bodies) layout_body(*b, true);
    relayer_bodies.clear();
    for (ColliderState* c : relayer) {
        c->reshape = false;
        build_loose(*c);
    }
    relayer.clear();
    flush();  // links of bodies that re-joined
}

// Places the volume's own object where its transform now is, if it moved.
void WorldImpl::follow(ColliderState& c, const Transform*& memo_parent, Pose& memo_pose) {
    const Transform& t = *c.transform;
    if (t.game_object().layer() != c.layer) relayer.push_back(&c);
    const Transform* parent = t.parent();
    if (parent && parent != memo_parent) {
        memo_parent = parent;
        memo_pose = {parent->position(), parent->rotation()};
    }
    // The parent's world pose is part of the test because a moving parent moves the volume without
    // changing its local values.
    if (t.local_position() == c.last_local_position && t.local_rotation() == c.last_local_rotation &&
        parent == c.last_parent && (!parent || memo_pose == c.last_parent_pose)) {
        return;
    }
    remember_place(c, memo_pose);
    const Pose p{t.position(), t.rotation()};
    // The local values can change while the world pose does not, as when reparenting in place.
    // That is remembered above but moves nothing.
    if (p == c.last_pose) return;
    c.last_pose = p;
    const btTransform tr(to_bt(p.rotation), to_bt(p.position + p.rotation * (c.built.center * c.built_scale)));
    c.object->setWorldTransform(tr);
    // The interpolation transform of a rider is left at the old pose, from which Bullet derives a
    // kinematic object's velocity. A static has none to derive, and its box must be refreshed by
    // hand because only active objects are refreshed in a step.
    if (c.rider) {
        c.object->activate(true);
    } else {
        c.object->setInterpolationWorldTransform(tr);
        world.updateSingleAabb(c.object.get());
        make_mover(c);  // from now on followed every step
    }
}

// Runs through the bodies parents first. Written the other way round, setting a parent would drag
// along a child that had already been placed.
void WorldImpl::sync_after() {
    for (BodyState* b : dynamic) {
        if (!b->body->isActive()) continue;
        const Pose p = b->object_pose();
        Transform& t = b->owner->transform();
        if (t.parent()) {
            t.set_position(p.position);
            t.set_rotation(p.rotation);
        } else {
            t.set_local_position(p.position);
            t.set_local_rotation(p.rotation);
        }
        // Read back after writing, so that the next sync_before compares with the exact stored
        // values and does not take this write for an edit by game code.
        b->last_local_position = t.local_position();
        b->last_local_rotation = t.local_rotation();
        b->last_parent = t.parent();
        b->last_world = p;
    }
}

// Limbs held together by links trade small pushes through the links and the ground for ever, so
// their speeds keep crossing the sleeping speeds and a limp body never rests. Linked bodies rest
// instead when no body of the group has strayed more than 10 cm or 20° from where it was for two
// seconds (a twitching limb included); a touch by anything awake wakes them as usual.
void WorldImpl::settle_linked(float h) {
    if (joints.empty()) return;
    constexpr float kRestDistance = 0.1f;
    constexpr float kRestCosHalfAngle = 0.98481f;  // cos(10°): a turn of 20°
    constexpr float kRestTime = 2.0f;
    bool any_resting = false;
    for (BodyState* b : dynamic) {
        if (b->joints.empty()) continue;
        if (!b->body->isActive()) {
            b->rest_time = 0.0f;
            continue;
        }
        const btTransform& t = b->body->getWorldTransform();
        const Vec3 p = to_vc(t.getOrigin());
        const Quat q = to_vc(t.getRotation());
        // The dot product of two rotations is the cosine of half the angle between them. The
        // reference pose moves only when a limit is passed, so slow drift adds up: at 6 cm/s the
        // 10 cm are passed after about 1.7 s and the timer starts again.
        if (glm::length2(p - b->rest_position) > kRestDistance * kRestDistance ||
            std::abs(glm::dot(q, b->rest_rotation)) < kRestCosHalfAngle) {
            b->rest_position = p;
            b->rest_rotation = q;
            b->rest_time = 0.0f;
        } else {
            b->rest_time += h;
            any_resting = any_resting || b->rest_time >= kRestTime;
        }
    }
    if (!any_resting) return;
    // A fresh number makes all marks of earlier passes stale, so none need clearing.
    ++settle_pass;
    for (BodyState* b : dynamic) {
        if (b->rest_time < kRestTime || b->settle_mark == settle_pass) continue;
        settle_group.clear();
        settle_group.push_back(b);
        b->settle_mark = settle_pass;
        bool rests = true;
        // Spreads through the joints while the list grows. Kinematic bodies and bodies outside the
        // world do not join, so two ragdolls hung on one kinematic body remain separate groups.
        for (std::size_t i = 0; i < settle_group.size(); ++i) {
            const BodyState* g = settle_group[i];
            // One restless body keeps the whole group awake, while one already asleep does not
            // hold it back. The search still goes on, so that the entire group is marked and not
            // searched again in this pass.
            if (g->body->isActive() && g->rest_time < kRestTime) rests = false;
            for (const JointState* j : g->joints) {
                for (BodyState* o : {j->a, j->b}) {
                    if (!o || o->settle_mark == settle_pass || !o->dynamic() || !o->in_world()) continue;
                    o->settle_mark = settle_pass;
                    settle_group.push_back(o);
                }
            }
        }
        if (!rests) continue;
        for (BodyState* g : settle_group) {
            g->body->setLinearVelocity(btVector3(0, 0, 0));
            g->body->setAngularVelocity(btVector3(0, 0, 0));
            g->body->setActivationState(ISLAND_SLEEPING);
            g->rest_time = 0.0f;
        }
    }
}

void WorldImpl::step_once(float h) {
    // Comes before the step length is compared, so bodies laid out just now with the old length
    // are in `dynamic` and get the new one too.
    flush();
    if (h != step) {
        step = h;
        for (BodyState* b : dynamic) b->apply_settings(h);
    }
    sync_before();
    // With 0 substeps Bullet advances exactly once by `h` and keeps no leftover time.
    world.stepSimulation(h, 0, h);
    settle_linked(h);
    sync_after();
    // Contacts are handled after sync_after, so code called from here on finds the transforms of
    // this step.
    process_contacts();
    deliver();
}

}  // namespace detail

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene), impl_(std::make_unique<WorldImpl>(*this)) {}

// Defined here, where WorldImpl is a complete type, as the owning pointer needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// A zero or negative step does nothing at all, not even a flush.
void PhysicsWorld::fixed_step(float step) {
    if (step <= 0.0f) return;
    impl_->step_once(step);
}

// Only raises the flag; bodies and volumes are removed when the world is destroyed.
void PhysicsWorld::shutdown() {
    impl_->shutting_down = true;
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(to_bt(g));
    // Sleeping bodies would not notice the new pull, so all moving bodies are woken, including
    // those that do not use gravity.
    for (BodyState* b : impl_->dynamic) {
        if (b->owner->use_gravity()) b->body->setGravity(to_bt(g));
        b->body->activate(true);
    }
}

// Flushes first, so bodies added or removed since the last step are counted correctly. A kinematic
// body without volumes is in neither list and does not count.
std::size_t PhysicsWorld::body_count() const {
    impl_->flush();
    return impl_->dynamic.size() + impl_->kinematic.size();
}

std::size_t PhysicsWorld::awake_body_count() const {
    impl_->flush();
    std::size_t n = 0;
    for (const BodyState* b : impl_->dynamic) n += b->body->isActive() ? 1 : 0;
    return n;
}

// Parts of bodies are not in `loose`, and triggers carried by a body are only there, so no volume
// is counted twice.
std::size_t PhysicsWorld::collider_count() const {
    impl_->flush();
    std::size_t n = impl_->loose.size();
    for (const BodyState* b : impl_->dynamic) n += b->parts.size();
    for (const BodyState* b : impl_->kinematic) n += b->parts.size();
    return n;
}

}  // namespace vc
