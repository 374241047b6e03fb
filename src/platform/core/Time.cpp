/*
 * Moves both clocks forward one frame; by default, half a real second at scale 2 adds 2/3 game
 * second.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace vc {

float Time::begin_frame(float real_dt) {
    real_dt = std::max(0.0f, real_dt);
    unscaled_delta_time_ = real_dt;
    real_time_ += real_dt;
    delta_time_ = std::min(real_dt, maximum_delta_time_) * time_scale_;
    game_time_ += delta_time_;
    ++frame_count_;
    return delta_time_;
}

}  // namespace vc
