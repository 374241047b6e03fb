#pragma once
// Clocks of the engine: real time, game time (real time × time scale) and the physics step.
// Owned by the Engine; survives scene loads. `delta_time()` is the physics step while a physics
// step runs, so fixed-step code can use it like frame code does.
#include <cstdint>

namespace vc {

class Time {
public:
    static constexpr float kDefaultFixedStep = 0.02f;

    float delta_time() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
    float unscaled_delta_time() const { return unscaled_delta_time_; }
    float fixed_delta_time() const { return fixed_delta_time_; }
    float time_scale() const { return time_scale_; }
    double time() const { return game_time_; }       // game seconds since the engine started
    double real_time() const { return real_time_; }  // real seconds since the engine started
    std::uint64_t frame_count() const { return frame_count_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
    void set_fixed_delta_time(float step) { fixed_delta_time_ = step > 0.0f ? step : kDefaultFixedStep; }
    // Caps one frame's game time so a stall does not run hundreds of physics steps.
    void set_maximum_delta_time(float dt) { maximum_delta_time_ = dt; }

    // Engine side: begin a frame of `real_dt` seconds. Returns the game-time delta.
    float begin_frame(float real_dt);
    void set_in_fixed_step(bool in) { in_fixed_step_ = in; }
    // Game time inside the physics step being run (so timed calls made there are exact).
    void set_fixed_time(double t) { fixed_time_ = t; }
    double fixed_time() const { return fixed_time_; }

private:
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    float fixed_delta_time_ = kDefaultFixedStep;
    float time_scale_ = 1.0f;
    float maximum_delta_time_ = 1.0f / 3.0f;
    double game_time_ = 0.0;
    double real_time_ = 0.0;
    double fixed_time_ = 0.0;
    std::uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace vc
