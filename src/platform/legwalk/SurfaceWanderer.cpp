#include "platform/legwalk/SurfaceWanderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/legwalk/SurfaceWalker.h"

namespace vc {

void SurfaceWanderer::awake() {
    walker_ = game_object().get_component<SurfaceWalker>();
}

void SurfaceWanderer::fixed_update() {
    if (!walker_) return;
    const float dt = time().delta_time();
    next_change_ -= dt;
    const Vec3 up = walker_->up();
    // The heading is kept on the surface the walker stands on now; after an edge it is the
    // walker's own forward, which has turned with it.
    if (next_change_ <= 0.0f || glm::length2(heading_) < 1e-6f || std::abs(glm::dot(heading_, up)) > 0.3f) {
        const float by = next_change_ <= 0.0f ? random().range(-max_turn, max_turn) : 0.0f;
        heading_ = glm::angleAxis(glm::radians(by), up) * walker_->forward();
        if (next_change_ <= 0.0f) next_change_ = random().range(min_interval, max_interval);
    }
    heading_ = normalized(heading_ - up * glm::dot(heading_, up));
    walker_->walk(heading_ * speed_fraction);
    walker_->turn(heading_);
}

}  // namespace vc
