/*
 * Lets the hero climb and push off walls. Each frame two rays from the head tell on which side a
 * wall is near, collisions with tagged walls count the touches and switch gravity, and each
 * physics step turns both into impulses while "Space" is held. The side flags and the touch count
 * are the state these callbacks share.
 */
#include "hero/WallRunning.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hero {

void WallRunning::awake() {
    rb.reset(game_object().get_component<vc::Rigidbody>());
    isWallRunning = false;  // class-wide: a new scene's hero touches nothing yet
}

void WallRunning::update() {
    if (!head) return;
    const vc::Transform& h = head->transform();
    auto& physics = scene().system<vc::PhysicsWorld>();
    vc::RaycastHit hit;
    // The rays start inside the hero's own volumes; those are not walls.
    if (physics.raycast(h.position(), h.right(), hit, vc::kInfinity, vc::kDefaultRaycastLayers,
                        vc::QueryTriggers::Ignore, rb.get())) {
        distanceFromRightWall = vc::distance(h.position(), hit.point);
        if (distanceFromRightWall <= kWallReach) {
            // The flags are set as a pair, so a single side is active. The left ray is tested
            // second and wins when both walls are within reach.
            isRightWall = true;
            isLeftWall = false;
        }
    }
    if (physics.raycast(h.position(), -h.right(), hit, vc::kInfinity, vc::kDefaultRaycastLayers,
                        vc::QueryTriggers::Ignore, rb.get())) {
        distanceFromLeftWall = vc::distance(h.position(), hit.point);
        if (distanceFromLeftWall <= kWallReach) {
            isLeftWall = true;
            isRightWall = false;
        }
    }
}

void WallRunning::fixed_update() {
    // A near wall is not enough: the body must be touching one, since the rays do not check the
    // tag.
    if (walls_touched_ <= 0 || !rb || !head || !input().key("Space")) return;
    const vc::Vec3 right = head->transform().right();
    if (isLeftWall) {
        rb->add_force(vc::kUp * _wallRunUpForce, vc::ForceMode::Impulse);
        // The push goes away from the wall, so a wall on the left sends the hero to the right.
        // Both impulses repeat on each physics step while the key is down.
        rb->add_force(right * _wallRunPushForce, vc::ForceMode::Impulse);
    }
    if (isRightWall) {
        rb->add_force(vc::kUp * _wallRunUpForce, vc::ForceMode::Impulse);
        rb->add_force(-right * _wallRunPushForce, vc::ForceMode::Impulse);
    }
}

void WallRunning::on_collision_enter(const vc::Collision& collision) {
    if (!collision.game_object || !collision.game_object->compare_tag(foundation::tags::kWall)) return;
    // Counted rather than flagged, because the hero can touch several walls at once.
    ++walls_touched_;
    isWallRunning = true;
    if (rb) rb->set_use_gravity(false);
}

void WallRunning::on_collision_exit(const vc::Collision& collision) {
    if (!collision.game_object || !collision.game_object->compare_tag(foundation::tags::kWall)) return;
    if (walls_touched_ > 0) --walls_touched_;
    isWallRunning = false;
    if (rb) rb->set_use_gravity(true);
}

// A body put away (the football form) leaves the world without its touches ending: end them here,
// or the hero would come back weightless with nothing holding it.
void WallRunning::on_disable() {
    // With no wall touched the gravity setting is left alone, so disabling the component changes
    // nothing on the body.
    if (walls_touched_ == 0) return;
    walls_touched_ = 0;
    isWallRunning = false;
    if (rb) rb->set_use_gravity(true);
}

}  // namespace hero
