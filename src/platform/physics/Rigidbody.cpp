/*
 * Drives one Bullet rigid body from a component's settings and calls. BodyState owns the library
 * body, whose transform sits at the centre of mass, and converts to and from the object's own
 * pose. Most setters store a value and, once a world is attached, flush it and let apply_settings
 * rewrite the body's setup; centre-of-mass and kinematic changes go through mark_body instead.
 * Getters that read the body flush the world first and fall back to stored values or the transform
 * while the body is not in it. Forces and torques need a non-kinematic body in the world and are
 * otherwise dropped, not kept for later.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"

namespace vc {

using detail::BodyState;
using detail::to_bt;
using detail::to_vc;

namespace detail {

namespace {
// Per-second drag as a per-step factor of the library's damping, which is applied as
// v *= (1 - damping)^step; drag d means v *= 1 / (1 + d × step) each step.
float damping_for(float drag, float step) {
    // The step check also protects the 1 / step exponent below.
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    // With drag 1 and step 0.02 the factor per step is 1 / 1.02 = 0.9804; raised to the 50th power
    // it is about 0.372, so the damping is about 0.628, and the library's 0.372^0.02 gives 0.9804
    // back.
    const float per_step = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(per_step, 1.0f / step), 0.0f, 1.0f);
}
}  // namespace

// Mass 1 and the `empty` shape are only starting values; apply_settings sets the real mass. The
// body keeps a raw pointer to `handle`, so this object must stay at one address for as long as the
// body is in use.
BodyState::BodyState(Rigidbody& r) : owner(&r) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &empty);
    body = std::make_unique<btRigidBody>(info);
    handle.kind = HandleKind::Body;
    handle.body = this;
    body->setUserPointer(&handle);
}

BodyState::~BodyState() = default;

// Rewrites the full setup from the owner, so it can run again after any change. Drag depends on
// the step length, so `step` must be the length the world really steps with.
void BodyState::apply_settings(float step) {
    const Rigidbody& r = *owner;
    btRigidBody& b = *body;
    // Both flags are cleared first because Bullet marks a zero-mass body as static; a body that
    // was kinematic would otherwise carry old flags into its dynamic setup.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.is_kinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setCollisionFlags(flags);
        b.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        const float mass = std::max(r.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (b.getCollisionShape() && b.getCollisionShape() != &empty) {
            b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            // Without a real shape there is nothing to compute inertia from, so a tenth of the
            // mass is used per axis (mass 2 gives 0.2). Bullet reads zero inertia as an axis that
            // cannot be turned.
            inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        }
        b.setMassProps(mass, inertia);
    }
    b.updateInertiaTensor();
    if (r.use_gravity() && !r.is_kinematic()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world ? to_bt(world->owner.gravity()) : btVector3(0, -9.81f, 0));
    } else {
        // The flag stops Bullet from giving the body the world's gravity again when it is added or
        // when the world's gravity changes.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.setDamping(damping_for(r.drag(), step), damping_for(r.angular_drag(), step));
    // The library's default sleeping speeds (0.8 units/s, 1 rad/s) would freeze slow rolls and
    // slides; a body rests when it is nearly still for two seconds.
    b.setSleepingThresholds(0.2f, 0.25f);
    const std::uint32_t c = r.constraints();
    // A factor of 0 removes forces and impulses along a frozen axis. Velocities written directly
    // bypass it, which is why the velocity setters multiply by the factor themselves.
    b.setLinearFactor(btVector3((c & kFreezePositionX) ? 0.0f : 1.0f, (c & kFreezePositionY) ? 0.0f : 1.0f,
                                (c & kFreezePositionZ) ? 0.0f : 1.0f));
    b.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
                                 (c & kFreezeRotationZ) ? 0.0f : 1.0f));
    if (r.continuous() && b.getCollisionShape()) {
        btVector3 mn, mx;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        // Half extents in the shape's own axes. A box of about 1 x 1 x 0.2 has a smallest half
        // extent of 0.1, so sweeping starts once it moves more than 0.05 in a step, with a sphere
        // of radius 0.04 that fits inside it.
        const btVector3 ext = (mx - mn) * 0.5f;
        const float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
        b.setCcdMotionThreshold(smallest * 0.5f);
        b.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // A threshold of zero turns the swept test off.
        b.setCcdMotionThreshold(0.0f);
    }
    // The body has a single friction and bounciness, taken here from the first part; the order of
    // `parts` therefore matters.
    const ColliderState* first = parts.empty() ? nullptr : parts.front();
    b.setFriction(first ? first->owner->friction() : 0.6f);
    b.setRestitution(first ? first->owner->bounciness() : 0.0f);
    if (r.is_kinematic()) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Undoes the centre-of-mass offset: with `com` (0, 1, 0), no rotation and the body at (0, 5, 0),
// the object is at (0, 4, 0). Must stay the exact inverse of set_from_object_pose.
Pose BodyState::object_pose() const {
    const btTransform& t = body->getWorldTransform();
    const Quat q = glm::normalize(to_vc(t.getRotation()));
    return {to_vc(t.getOrigin()) - q * com, q};
}

void BodyState::set_from_object_pose(const Pose& p, bool keep_interpolation) {
    btTransform t(to_bt(p.rotation), to_bt(p.position + p.rotation * com));
    body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation transform
    // and its new one. Keeping the old one makes a move of 0.1 in a 0.02 step count as 5 units/s;
    // resetting it makes the move a jump without speed.
    if (!keep_interpolation) {
        body->setInterpolationWorldTransform(t);
        body->setInterpolationLinearVelocity(body->getLinearVelocity());
        body->setInterpolationAngularVelocity(body->getAngularVelocity());
    }
    last_world = p;
}

}  // namespace detail

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(*this)) {}

// The world must let go of the state before state_ is destroyed with this object.
Rigidbody::~Rigidbody() {
    if (state_->world) state_->world->remove_body(*state_);
}

void Rigidbody::on_enable() {
    scene().system<PhysicsWorld>().impl().add_body(*state_);
}

void Rigidbody::on_disable() {
    if (state_->world) state_->world->remove_body(*state_);
}

// Settings that the body can take in place.
void Rigidbody::changed() {
    if (!state_->world) return;
    state_->world->flush();
    if (state_->in_world()) {
        // Until the world has a positive step length the engine's fixed step stands in; a step of
        // 0 would make damping_for return no drag at all.
        state_->apply_settings(state_->world->step > 0.0f ? state_->world->step : time().fixed_delta_time());
        state_->body->activate(true);
    }
}

void Rigidbody::set_mass(float mass) {
    // Zero, negative and NaN masses all become 1e-4, since Bullet takes mass 0 to mean an
    // immovable body.
    const float m = mass > 0.0f ? mass : 1e-4f;
    if (m == mass_) return;
    mass_ = m;
    changed();
}

Vec3 Rigidbody::velocity() const {
    if (state_->world) state_->world->flush();
    return state_->in_world() ? to_vc(state_->body->getLinearVelocity()) : state_->velocity;
}

void Rigidbody::set_velocity(const Vec3& v) {
    if (state_->world) state_->world->flush();
    state_->velocity = v;
    if (state_->in_world() && !kinematic_) {
        // Frozen axes are masked before the comparison: with Y frozen, (1, 2, 3) becomes (1, 0,
        // 3), so asking again for the same velocity does not wake the body.
        const btVector3 now = to_bt(v) * state_->body->getLinearFactor();
        if (now == state_->body->getLinearVelocity()) return;  // a resting body stays asleep
        state_->body->setLinearVelocity(now);
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::angular_velocity() const {
    if (state_->world) state_->world->flush();
    return state_->in_world() ? to_vc(state_->body->getAngularVelocity()) : state_->angular_velocity;
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    if (state_->world) state_->world->flush();
    state_->angular_velocity = w;
    if (state_->in_world() && !kinematic_) {
        const btVector3 now = to_bt(w) * state_->body->getAngularFactor();
        if (now == state_->body->getAngularVelocity()) return;
        state_->body->setAngularVelocity(now);
        state_->body->activate(true);
    }
}

Vec3 Rigidbody::point_velocity(const Vec3& world_point) const {
    if (state_->world) state_->world->flush();
    if (!state_->in_world()) return state_->velocity;
    // The offset is from the centre of mass, in world axes; the result is the linear velocity plus
    // spin × offset. Spin (0, 1, 0) at offset (1, 0, 0) adds (0, 0, -1).
    const btVector3 rel = to_bt(world_point) - state_->body->getCenterOfMassPosition();
    return to_vc(state_->body->getVelocityInLocalPoint(rel));
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    if (state_->world) state_->world->flush();
    // The velocities must be read before the switch, because apply_settings zeroes them on a
    // kinematic body.
    if (state_->in_world() && kinematic) {
        state_->velocity = to_vc(state_->body->getLinearVelocity());
        state_->angular_velocity = to_vc(state_->body->getAngularVelocity());
    }
    kinematic_ = kinematic;
    if (!kinematic) {
        // A body let go moves on from rest, as it would on the platform this mirrors.
        state_->velocity = Vec3{0.0f};
        state_->angular_velocity = Vec3{0.0f};
    }
    if (state_->world) {
        state_->world->mark_body(*state_, true);
        state_->world->flush();
    }
}

void Rigidbody::set_use_gravity(bool use) {
    if (use == use_gravity_) return;
    use_gravity_ = use;
    changed();
}

void Rigidbody::set_constraints(std::uint32_t flags) {
    if (flags == constraints_) return;
    constraints_ = flags;
    changed();
}

void Rigidbody::set_freeze_rotation(bool freeze) {
    set_constraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~std::uint32_t{kFreezeRotation}));
}

Vec3 Rigidbody::center_of_mass() const {
    if (state_->explicit_com) return state_->explicit_com_local;
    if (state_->world) state_->world->flush();
    // `com` is in world units along the object's axes, so the scale is divided out: 1 at scale 2
    // reads as 0.5. An axis with zero scale gives 0.
    const Vec3 s = transform().lossy_scale();
    const Vec3& c = state_->com;
    return {s.x != 0.0f ? c.x / s.x : 0.0f, s.y != 0.0f ? c.y / s.y : 0.0f, s.z != 0.0f ? c.z / s.z : 0.0f};
}

void Rigidbody::set_center_of_mass(const Vec3& local) {
    state_->explicit_com = true;
    state_->explicit_com_local = local;
    if (state_->world) state_->world->mark_body(*state_, false);
}

void Rigidbody::reset_center_of_mass() {
    state_->explicit_com = false;
    if (state_->world) state_->world->mark_body(*state_, false);
}

Vec3 Rigidbody::world_center_of_mass() const {
    if (state_->world) state_->world->flush();
    if (state_->in_world()) return to_vc(state_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * state_->com;
}

void Rigidbody::set_drag(float drag) {
    if (std::max(0.0f, drag) == drag_) return;
    drag_ = std::max(0.0f, drag);
    changed();
}

void Rigidbody::set_angular_drag(float drag) {
    if (std::max(0.0f, drag) == angular_drag_) return;
    angular_drag_ = std::max(0.0f, drag);
    changed();
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    if (!state_->world || kinematic_) return;
    state_->world->flush();
    if (!state_->in_world()) return;
    btRigidBody& b = *state_->body;
    const btVector3 f = to_bt(force);
    // For mass 2, a force of 10 and a step of 0.02, the speed gained is 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange. The first two build up until the next
    // step; the others change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * std::max(mass_, 1e-4f));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
            break;
    }
    // Bullet's force calls do not wake a body, and a sleeping one would not move.
    b.activate(true);
}

void Rigidbody::add_relative_force(const Vec3& local_force, ForceMode mode) {
    add_force(rotation() * local_force, mode);
}

void Rigidbody::add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode) {
    if (!state_->world || kinematic_) return;
    state_->world->flush();
    if (!state_->in_world()) return;
    btRigidBody& b = *state_->body;
    const btVector3 rel = to_bt(world_point) - b.getCenterOfMassPosition();
    btVector3 f = to_bt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * std::max(mass_, 1e-4f), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass makes the linear change equal `force`, while the spin it causes
            // still depends on the inertia.
            b.applyImpulse(f * std::max(mass_, 1e-4f), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::add_torque(const Vec3& torque, ForceMode mode) {
    if (!state_->world || kinematic_) return;
    state_->world->flush();
    if (!state_->in_world()) return;
    btRigidBody& b = *state_->body;
    const btVector3 t = to_bt(torque);
    const float step = state_->world->step > 0.0f ? state_->world->step : time().fixed_delta_time();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Written straight to the angular velocity, so inertia plays no part: 10 over a 0.02
            // step adds 0.2 rad/s, at the call rather than during the step.
            b.setAngularVelocity(b.getAngularVelocity() + t * step * b.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::add_explosion_force(float force, const Vec3& centre, float radius, float upwards_modifier,
                                    ForceMode mode) {
    const Vec3 at = position();
    const float dist = glm::length(at - centre);
    if (radius > 0.0f && dist >= radius) return;
    // Linear falloff: force 100, radius 10 and distance 4 give 60. A radius of zero or less means
    // no limit and full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    // The modifier lowers the centre for the direction only, tilting the push upwards; the falloff
    // keeps the true distance.
    Vec3 dir = at - (centre - kUp * upwards_modifier);
    const float len = glm::length(dir);
    dir = len > 1e-5f ? dir / len : kUp;
    add_force(dir * (force * falloff), mode);
}

Vec3 Rigidbody::position() const {
    if (state_->world) state_->world->flush();
    return state_->in_world() ? state_->object_pose().position : transform().position();
}

Quat Rigidbody::rotation() const {
    if (state_->world) state_->world->flush();
    return state_->in_world() ? state_->object_pose().rotation : transform().rotation();
}

// Writes the transform and sets a flag; the library body is not touched here.
void Rigidbody::move_position(const Vec3& world) {
    transform().set_position(world);
    state_->moved_by_call = true;
}

void Rigidbody::move_rotation(const Quat& world) {
    transform().set_rotation(world);
    state_->moved_by_call = true;
}

bool Rigidbody::is_sleeping() const {
    if (state_->world) state_->world->flush();
    return state_->in_world() && !state_->body->isActive();
}

void Rigidbody::sleep() {
    if (state_->world) state_->world->flush();
    if (!state_->in_world()) return;
    // Clearing the velocities keeps the old motion from resuming on waking.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake_up() {
    if (state_->world) state_->world->flush();
    if (state_->in_world()) state_->body->activate(true);
}

void Rigidbody::set_continuous(bool on) {
    if (on == continuous_) return;
    continuous_ = on;
    changed();
}

}  // namespace vc
