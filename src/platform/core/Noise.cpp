/*
 * Computes repeatable 2D gradient noise in the range 0 to 1. Each call finds the lattice cell
 * around the point, hashes its four corners through a shared table, and blends the corner
 * gradients with smoothed weights. The table is built on first use and only read afterwards, and
 * the pattern repeats every 256 units along both axes.
 */
#include "platform/core/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vc {

namespace {

// A fixed shuffle of 0..255 (made once from a small generator), repeated so lookups need no wrap.
const std::array<std::uint8_t, 512>& permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
        std::uint32_t state = 0x9e3779b9u;
        // Swapping each entry with one at or below it keeps every value present exactly once.
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat quickly, so they are shifted out.
            const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        std::array<std::uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
        return out;
    }();
    return table;
}

float fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float perlin_noise(float x, float y) {
    const auto& p = permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // Floor and mask also handle negatives: x = -0.25 gives cell 255 with offset 0.75.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    // The largest index is 255 + 255 + 1 = 511, the table's last entry.
    const std::uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const std::uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float n = lerp(lerp(gradient(aa, dx, dy), gradient(ba, dx - 1.0f, dy), u),
                         lerp(gradient(ab, dx, dy - 1.0f), gradient(bb, dx - 1.0f, dy - 1.0f), u), v);
    // The corner gradients keep n within about -1..1.
    const float out = 0.5f + 0.5f * n;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace vc
