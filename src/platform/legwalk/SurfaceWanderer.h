#pragma once
// The walker's own self-wandering mode: on the same object as a SurfaceWalker, it picks a new
// heading every few seconds (from the scene's shared random generator, so a seeded run repeats)
// and walks and turns that way over whatever surfaces it meets. Switch it off to hand the walker
// to another driver.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class SurfaceWalker;

class SurfaceWanderer : public Component {
public:
    float min_interval = 1.5f;  // seconds between changes of heading
    float max_interval = 4.0f;
    float max_turn = 120.0f;  // degrees, either way, per change
    float speed_fraction = 0.7f;

    Vec3 heading() const { return heading_; }

    void awake() override;
    void fixed_update() override;

private:
    SurfaceWalker* walker_ = nullptr;
    Vec3 heading_{0.0f};
    float next_change_ = 0.0f;
};

}  // namespace vc
