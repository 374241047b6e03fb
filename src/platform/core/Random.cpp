/*
 * Shapes raw draws from one seeded engine into ranges and points, and reads the millisecond clock.
 * Draws advance the engine, so a repeatable run needs the same seed and the same order of calls.
 */
#include "platform/core/Random.h"

#include <chrono>

namespace vc {

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // This distribution includes both ends, so range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<int> d(min, max_exclusive - 1);
    return d(engine_);
}

float Random::range(float min, float max_inclusive) {
    if (!(max_inclusive > min)) return min;
    // Draw on a 2^24 grid that includes both ends.
    const std::uint32_t r = engine_() >> 8;
    return min + (max_inclusive - min) * (static_cast<float>(r) / static_cast<float>(0xFFFFFF));
}

float Random::value() {
    return range(0.0f, 1.0f);
}

Vec3 Random::inside_unit_sphere() {
    for (;;) {
        // Points in the cube's corners are drawn again, since scaling them inward would spoil the
        // even spread.
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::length2(p) <= 1.0f) return p;
    }
}

Vec3 Random::on_unit_sphere() {
    for (;;) {
        const Vec3 p = inside_unit_sphere();
        const float l2 = glm::length2(p);
        // A vector this close to zero has no dependable direction.
        if (l2 > 1e-6f) return p / std::sqrt(l2);
    }
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

int WallClock::millisecond() const {
    if (source_) return source_();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace vc
