/*
 * Gives one object's view of its agent in the navigation world's crowd: commands are passed to the
 * world, and queries read the crowd agent's current state. The object joins in on_enable and
 * leaves in on_disable. Without a crowd agent the queries give neutral answers, such as zero
 * velocity, an invalid path or the object's own position.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldImpl.h"

namespace vc {

namespace {
Vec3 to_vec(const float* f) {
    return {f[0], f[1], f[2]};
}
}  // namespace

void NavMeshAgent::on_enable() {
    scene().system<NavigationWorld>().add_agent(*this);
}

void NavMeshAgent::on_disable() {
    if (world_) world_->remove_agent(*this);
}

bool NavMeshAgent::set_destination(const Vec3& point) {
    return world_ && world_->request(*this, point);
}

Vec3 NavMeshAgent::destination() const {
    return has_destination_ ? destination_ : next_position();
}

float NavMeshAgent::remaining_distance() const {
    if (!world_ || !has_destination_) return 0.0f;
    const dtCrowdAgent* ag = world_->impl().agent_of(*this);
    if (!ag) return 0.0f;
    return NavigationWorld::Impl::remaining(*ag);
}

Vec3 NavMeshAgent::desired_velocity() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    // nvel already includes avoidance; vel, returned by velocity(), is what remains after the
    // acceleration limit.
    return ag ? to_vec(ag->nvel) : Vec3{0.0f};
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    return ag ? to_vec(ag->vel) : Vec3{0.0f};
}

bool NavMeshAgent::has_path() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    // A target still being planned counts as a path; only a missing or failed one does not.
    return ag && has_destination_ && ag->state == DT_CROWDAGENT_STATE_WALKING &&
           ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

NavPathStatus NavMeshAgent::path_status() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    if (!ag || !has_path()) return NavPathStatus::Invalid;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return NavPathStatus::Complete;  // planned next step
    // A search that cannot reach the target ends its corridor on another polygon, which shows here
    // as Partial.
    return ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
}

bool NavMeshAgent::is_on_nav_mesh() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::warp(const Vec3& position) {
    // The crowd works with the foot point, so the offset comes off here and next_position adds it
    // back: with an offset of 1, a pivot at height 3 asks for ground at 2.
    if (!world_ || !world_->move_agent(*this, position - Vec3{0.0f, base_offset, 0.0f}, true)) return false;
    if (update_position) {
        const Vec3 p = next_position();
        transform().set_position(p);
        // Keeps the record of the last written position in line with where the object now stands.
        written_position_ = p;
        written_ = true;
    }
    return true;
}

Vec3 NavMeshAgent::next_position() const {
    const dtCrowdAgent* ag = world_ ? world_->impl().agent_of(*this) : nullptr;
    if (!ag) return transform().position();
    return Vec3{ag->npos[0], ag->npos[1] + base_offset, ag->npos[2]};
}

void NavMeshAgent::reset_path() {
    if (world_) world_->reset(*this);
    // Cleared even without a world, so destination() falls back to the agent's own position.
    has_destination_ = false;
}

}  // namespace vc
