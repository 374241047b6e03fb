#include "content/hero/HeroOutfits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/TextureLibrary.h"

namespace content::hero {

namespace {

constexpr int kSize = 64;

// One outfit's look: a base colour, a mark colour and how much mark shows at a texel (u, v in 0..1).
struct Look {
    const char* texture;
    vc::Color base, mark;
    float (*pattern)(float u, float v);
};

float frac(float x) {
    return x - std::floor(x);
}

// Dark side panels and a chevron across the chest.
float chevron(float u, float v) {
    const bool side = u < 0.16f || u > 0.84f;
    const bool mark = std::abs(v - 0.22f - std::abs(u - 0.5f) * 0.7f) < 0.035f && std::abs(u - 0.5f) < 0.3f;
    return side || mark ? 1.0f : 0.0f;
}

// Two pale bands running from the shoulder to the hip, with a thin line beside each.
float sash(float u, float v) {
    const float d = frac(u + v * 0.6f);
    const bool band = std::abs(d - 0.3f) < 0.05f || std::abs(d - 0.8f) < 0.05f;
    const bool line = std::abs(d - 0.39f) < 0.012f || std::abs(d - 0.89f) < 0.012f;
    return band ? 1.0f : (line ? 0.7f : 0.0f);
}

// Armour plates: a grid of bevelled panels.
float plates(float u, float v) {
    const float x = frac(u * 4.0f), y = frac(v * 5.0f);
    const float edge = std::min(std::min(x, 1.0f - x), std::min(y, 1.0f - y));
    return edge < 0.06f ? 1.0f : (edge < 0.12f ? 0.45f : 0.0f);
}

// Glowing circuit lines: a coarse grid with every other run broken.
float circuit(float u, float v) {
    const int cx = static_cast<int>(u * 8.0f), cy = static_cast<int>(v * 8.0f);
    const bool across = std::abs(frac(v * 8.0f) - 0.5f) < 0.07f && (cx + cy) % 3 != 0;
    const bool down = std::abs(frac(u * 8.0f) - 0.5f) < 0.07f && (cx * 2 + cy) % 3 != 1;
    const bool node = std::hypot(frac(u * 8.0f) - 0.5f, frac(v * 8.0f) - 0.5f) < 0.16f && (cx + cy) % 2 == 0;
    return across || down || node ? 1.0f : 0.0f;
}

const Look kLooks[] = {
    {"hero_suit_red", {0.78f, 0.08f, 0.10f, 1.0f}, {0.16f, 0.16f, 0.20f, 1.0f}, chevron},
    {"hero_suit_black", {0.07f, 0.07f, 0.09f, 1.0f}, {0.80f, 0.82f, 0.86f, 1.0f}, sash},
    {"hero_suit_gold", {0.86f, 0.66f, 0.18f, 1.0f}, {0.38f, 0.24f, 0.06f, 1.0f}, plates},
    {"hero_suit_blue", {0.06f, 0.12f, 0.34f, 1.0f}, {0.25f, 0.95f, 1.00f, 1.0f}, circuit},
};

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

vc::TextureImage paint(const vc::Color& base, const vc::Color& mark, float (*pattern)(float, float)) {
    vc::TextureImage img;
    img.width = img.height = kSize;
    img.rgba.resize(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const float t = std::clamp(pattern(u, v), 0.0f, 1.0f);
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            p[0] = byte(base.r + (mark.r - base.r) * t);
            p[1] = byte(base.g + (mark.g - base.g) * t);
            p[2] = byte(base.b + (mark.b - base.b) * t);
            p[3] = 255;
        }
    }
    return img;
}

}  // namespace

void define_outfit_textures(vc::TextureLibrary& library, const std::vector<std::string>& outfits) {
    for (const std::string& outfit : outfits) {
        const Look* look = nullptr;
        for (const Look& l : kLooks) {
            if (outfit == l.texture) look = &l;
        }
        if (!look) continue;  // the library's fallback look
        library.define(outfit, paint(look->base, look->mark, look->pattern));
    }
}

}  // namespace content::hero
