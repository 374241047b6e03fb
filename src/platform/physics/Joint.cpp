/*
 * Connects a pair of bodies, or one body and the world, with a Bullet cone-twist constraint.
 * Setters only store values and mark the joint dirty; build_joint later turns the stored values
 * into a constraint. JointState is shared by both halves: the component owns it, while the world
 * and the bodies keep raw pointers to it, so it must be taken off their lists before it dies.
 */
#include "platform/physics/Joint.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsInternal.h"

namespace vc {

using detail::JointState;
using detail::to_bt;

Joint::Joint() : state_(std::make_unique<JointState>(*this)) {}

// Covers a joint destroyed while still registered; after on_disable the world pointer is already
// null and this does nothing.
Joint::~Joint() {
    if (state_->world) state_->world->remove_joint(*state_);
}

// With reframe the rest frames are measured again from the current poses at the next build;
// without it the old rest pose survives the rebuild.
void Joint::changed(bool reframe) {
    if (reframe) state_->framed = false;
    if (state_->world) state_->world->mark_joint(*state_);
}

void Joint::set_connected_body(Rigidbody* body) {
    connected_.reset(body);
    changed(true);
}

void Joint::set_anchor(const Vec3& local) {
    anchor_ = local;
    changed(true);
}

void Joint::set_axes(const Vec3& twist_axis, const Vec3& swing_axis) {
    axis_ = twist_axis;
    swing_axis_ = swing_axis;
    changed(true);
}

void Joint::set_limits(float swing1, float swing2, float twist) {
    swing1_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2_ = std::clamp(swing2, 0.0f, 180.0f);
    twist_ = std::clamp(twist, 0.0f, 180.0f);
    changed(false);
}

// Pending changes are flushed first, so the answer reflects setters called just before.
bool Joint::linked() const {
    if (state_->world) state_->world->flush();
    return state_->in_world;
}

void Joint::on_enable() {
    scene().system<PhysicsWorld>().impl().add_joint(*state_);
}

void Joint::on_disable() {
    if (state_->world) state_->world->remove_joint(*state_);
}

namespace detail {

namespace {

template <class T>
void erase_value(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

btTransform object_frame(const BodyState& b) {
    const Pose p = b.object_pose();
    return btTransform(to_bt(p.rotation), to_bt(p.position));
}

// Object frame to the body's centre-of-mass frame (the library's body frame).
btTransform to_com_frame(const BodyState& b, const btTransform& in_object) {
    // Only the origin shifts: a frame at (0, 2, 0) with the centre of mass at (0, 0.5, 0) becomes
    // (0, 1.5, 0).
    return btTransform(btQuaternion::getIdentity(), -to_bt(b.com)) * in_object;
}

}  // namespace

void WorldImpl::add_joint(JointState& j) {
    j.world = this;
    joints.push_back(&j);
    mark_joint(j);
}

// The joint stays in b.joints, unlike with unlink, which would erase from the list being walked
// here.
void WorldImpl::release_joints(BodyState& b) {
    for (JointState* j : b.joints) {
        if (j->in_world) {
            world.removeConstraint(j->constraint.get());
            j->in_world = false;
        }
        mark_joint(*j);
    }
}

void WorldImpl::remove_joint(JointState& j) {
    // A queued joint must leave the dirty list too, or that list would keep a dangling pointer.
    if (j.dirty) {
        erase_value(dirty_joints, &j);
        j.dirty = false;
    }
    unlink(j);
    erase_value(joints, &j);
    j.world = nullptr;
}

void WorldImpl::mark_joint(JointState& j) {
    // The flag keeps a joint from being queued twice.
    if (!j.dirty) {
        j.dirty = true;
        dirty_joints.push_back(&j);
    }
    any_dirty = true;
}

void WorldImpl::unlink(JointState& j) {
    if (j.in_world) {
        world.removeConstraint(j.constraint.get());
        j.in_world = false;
    }
    if (j.a) erase_value(j.a->joints, &j);
    if (j.b) erase_value(j.b->joints, &j);
    j.a = j.b = nullptr;
}

void WorldImpl::build_joint(JointState& j) {
    // The old constraint must leave the world before make_unique below destroys it.
    unlink(j);
    Joint& joint = *j.owner;
    Rigidbody* ra = joint.game_object().get_component<Rigidbody>();
    Rigidbody* rb = joint.connected_body();
    if (!ra || ra == rb) return;
    BodyState* a = ra->state().world == this ? &ra->state() : nullptr;
    BodyState* b = rb && rb->state().world == this ? &rb->state() : nullptr;
    // Known to the bodies even while waiting, so it is remade when they (re)join.
    if (a) {
        j.a = a;
        a->joints.push_back(&j);
    }
    if (b) {
        j.b = b;
        b->joints.push_back(&j);
    }
    // A connected body that is not in the world makes the joint wait, rather than pinning it to
    // the world as a null one does.
    if (!a || !a->in_world() || (rb && (!b || !b->in_world()))) return;
    if (!a->dynamic() && (!b || !b->dynamic())) return;  // nothing for it to hold
    if (!j.framed) {
        const Vec3 s = joint.transform().lossy_scale();
        const Vec3 twist = normalized(joint.axis());
        // Swing must be perpendicular to twist. If the two are parallel the projection vanishes,
        // so kUp is tried, then kRight for a twist along kUp.
        Vec3 swing = normalized(project_on_plane(joint.swing_axis(), twist));
        if (glm::length2(swing) < 1e-6f) swing = normalized(project_on_plane(kUp, twist));
        if (glm::length2(swing) < 1e-6f) swing = normalized(project_on_plane(kRight, twist));
        const Vec3 third = glm::cross(twist, swing);
        // The axes form the columns, with twist as x, the axis Bullet's cone-twist constraint
        // twists about.
        btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
        j.frame_a = btTransform(basis, to_bt(joint.anchor() * s));
        const btTransform world_frame = object_frame(*a) * j.frame_a;
        // Both frames describe the same world pose now, so the joint starts without error.
        j.frame_b = b ? object_frame(*b).inverse() * world_frame : world_frame;
        j.framed = true;
    }
    const btTransform fa = to_com_frame(*a, j.frame_a);
    if (b) {
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, fa, to_com_frame(*b, j.frame_b));
    } else {
        // Held by the world: the library's fixed body sits at the origin, so the frame is the world pose.
        j.constraint =
            std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(), fa, j.frame_b);
    }
    constexpr float kRad = 3.14159265f / 180.0f;
    j.constraint->setLimit(joint.swing_limit1() * kRad, joint.swing_limit2() * kRad, joint.twist_limit() * kRad);
    world.addConstraint(j.constraint.get(), true);
    j.in_world = true;
    // A sleeping body would not respond to the new constraint until something woke it.
    a->body->activate(true);
    if (b) b->body->activate(true);
}

}  // namespace detail
}  // namespace vc
