#pragma once
// The engine's shared random generator. Re-seedable so runs, bots and tests are repeatable.
// End rules: whole-number ranges include the minimum and exclude the maximum; float ranges
// include both ends. A range whose maximum is not above its minimum gives the minimum.
#include <cstdint>
#include <functional>
#include <random>

#include "platform/core/Math.h"

namespace vc {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { this->seed(seed); }
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    int range(int min, int max_exclusive);
    float range(float min, float max_inclusive);
    float value();  // 0 to 1, both included
    Vec3 inside_unit_sphere();
    Vec3 on_unit_sphere();
    Vec2 inside_unit_circle();

private:
    std::mt19937 engine_;
};

// The wall clock behind "the millisecond part of the current time"; tests replace it.
class WallClock {
public:
    using Source = std::function<int()>;
    // 0 to 999: the milliseconds within the current second of the system clock.
    int millisecond() const;
    void set_source(Source source) { source_ = std::move(source); }

private:
    Source source_;
};

}  // namespace vc
