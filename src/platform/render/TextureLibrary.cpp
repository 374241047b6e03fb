/*
 * Builds square RGBA images on the CPU and keeps them by name, so asking for any name gives an
 * image back. A request looks in the stored map first, then in a table of built-in looks, and
 * finally derives a look from the name's hash; both fallbacks go through define(), so they are
 * generated once and stored. Drawing works per pixel: a pattern yields a blend weight t, and
 * colour a at t = 0 is mixed towards colour b at t = 1. Randomness comes from integer hashes
 * alone, so the same inputs reproduce the same picture.
 */
#include "platform/render/TextureLibrary.h"

namespace vc {

namespace {

std::uint8_t to_byte(float v) {
    // Clamping comes before the cast, since a value outside 0..255 would wrap in a byte. 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::uint32_t hash_name(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Value noise in [0, 1] from integer coordinates.
float lattice(int x, int y, std::uint32_t seed) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and a negative coordinate is
    // still usable. Dividing the low 16 bits by 65535 makes both 0 and 1 reachable.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Alpha is blended like the colours; the "beam" texture depends on this to fade out.
Color mix(Color a, Color b, float t) {
    return Color{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// h is in turns: the fmod makes h = 1 the same red as h = 0. The sextant of hp picks which
// channels get c and x, and m then lifts all three so that the largest equals v. For (0.5, 0.65,
// 0.85), c and x are both 0.5525 and m is 0.2975, giving (0.2975, 0.85, 0.85).
Color hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h * 6.0f, 6.0f);
    const float x = c * (1.0f - std::abs(std::fmod(hp, 2.0f) - 1.0f));
    Color out{0, 0, 0, 1};
    if (hp < 1)
        out = {c, x, 0, 1};
    else if (hp < 2)
        out = {x, c, 0, 1};
    else if (hp < 3)
        out = {0, c, x, 1};
    else if (hp < 4)
        out = {0, x, c, 1};
    else if (hp < 5)
        out = {x, 0, c, 1};
    else
        out = {c, 0, x, 1};
    const float m = v - c;
    return {out.r + m, out.g + m, out.b + m, 1};
}

}  // namespace

// Coordinates outside the image read as clear black. Inside it, rgba must hold width * height * 4
// bytes, which is not checked here.
Color TextureImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

TextureImage TextureLibrary::generate(TexturePattern pattern, Color a, Color b, int size, std::uint32_t seed) {
    // Keeps the buffer non-empty and bounded: a size of zero or less becomes 1, and anything above
    // 1024 becomes 1024.
    size = std::clamp(size, 1, 1024);
    TextureImage img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // Eight cells across when size is a multiple of 8, so 64 gives cells of 8 pixels. The floor of
    // 1 keeps the divisions and remainders below from dividing by zero at sizes under 8.
    const int cell = std::max(1, size / 8);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float t = 0.0f;
            switch (pattern) {
                case TexturePattern::Solid:
                    t = 0.0f;
                    break;
                case TexturePattern::Checker:
                    t = ((x / cell + y / cell) % 2) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Grid:
                    t = (x % cell == 0 || y % cell == 0) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Bricks: {
                    // A course is cell / 2 + 1 pixels high, its first line being mortar. At cell 8
                    // that is 5 lines, and odd courses shift by 4 pixels so the vertical joints
                    // alternate.
                    const int row = y / (cell / 2 + 1);
                    const int xs = x + ((row % 2) ? cell / 2 : 0);
                    const bool mortar = (y % (cell / 2 + 1) == 0) || (xs % cell == 0);
                    // Hashing the brick's column and course, not the pixel, gives a whole brick
                    // one shade, at most 15% of the way to the mortar colour.
                    t = mortar ? 1.0f : 0.15f * lattice(xs / cell, row, seed);
                    break;
                }
                case TexturePattern::Noise: {
                    const float fx = static_cast<float>(x) / static_cast<float>(cell);
                    const float fy = static_cast<float>(y) / static_cast<float>(cell);
                    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                    const float u = fx - ix, v = fy - iy;
                    // Lattice indices wrap at this count, so the smooth part of the noise meets
                    // itself at opposite edges when the texture repeats. At size 64 it is 8: the
                    // last column blends lattice point 7 with point 8, which reads as point 0.
                    const int wrap = std::max(1, size / cell);
                    auto L = [&](int i, int j) { return lattice(i % wrap, j % wrap, seed); };
                    const float n =
                        lerp(lerp(L(ix, iy), L(ix + 1, iy), u), lerp(L(ix, iy + 1), L(ix + 1, iy + 1), u), v);
                    // The weights sum to 1, so t stays in 0..1. The second term is per-pixel
                    // grain, with a shifted seed so that it does not reuse the lattice values of
                    // the smooth part.
                    t = 0.6f * n + 0.4f * lattice(x, y, seed + 7u);
                    break;
                }
                case TexturePattern::Stripes:
                    t = ((x / cell) % 2) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Dots: {
                    const float cx = static_cast<float>(x % cell) - cell * 0.5f,
                                cy = static_cast<float>(y % cell) - cell * 0.5f;
                    // Compares squared distances, so no root is needed. At cell 8 the limit is
                    // 6.4, a dot of about 2.5 pixels radius.
                    t = (cx * cx + cy * cy) < (cell * cell) * 0.1f ? 1.0f : 0.0f;
                    break;
                }
                case TexturePattern::Windows: {
                    const int wx = x % cell, wy = y % cell;
                    // At cell 8 the pane covers x 2 to 6 and y 3 to 6 of the cell; the rest is
                    // wall at t = 0. The shade is hashed per cell, so a pane is evenly lit but
                    // differs from its neighbours.
                    const bool glass = wx > cell / 5 && wx < cell - cell / 5 && wy > cell / 4 && wy < cell - cell / 6;
                    t = glass ? 0.7f + 0.3f * lattice(x / cell, y / cell, seed) : 0.0f;
                    break;
                }
                case TexturePattern::Beam: {
                    // Bright along the middle row, fading to clear at the top and bottom edges.
                    const float across =
                        std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
                    // Sampling at the pixel's centre keeps the top and bottom halves symmetric. At
                    // size 64, row 31 gives t = 0.984, squared 0.969, while row 0 ends near
                    // 0.0002; squaring narrows the bright core.
                    t = clamp01(1.0f - across);
                    t = t * t;
                    break;
                }
                case TexturePattern::Road: {
                    const bool edge = x < size / 16 || x >= size - size / 16;
                    // At size 64 the edge lines are 4 pixels wide, and the centre dash covers x 31
                    // to 33 in every other band of 8 rows. The floor of 1 keeps the dash at least
                    // one pixel wide on small textures.
                    const bool dash = std::abs(x - size / 2) < std::max(1, size / 32) && (y / cell) % 2 == 0;
                    t = (edge || dash) ? 1.0f : 0.1f * lattice(x, y, seed);
                    break;
                }
            }
            const Color c = mix(a, b, t);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            img.rgba[i] = to_byte(c.r);
            img.rgba[i + 1] = to_byte(c.g);
            img.rgba[i + 2] = to_byte(c.b);
            img.rgba[i + 3] = to_byte(c.a);
        }
    }
    return img;
}

// Seeding from the name gives two noise textures of different names different grain, while the
// same name looks alike on every run.
void TextureLibrary::define(const std::string& name, TexturePattern pattern, Color a, Color b, int size) {
    define(name, generate(pattern, a, b, size, hash_name(name)));
}

void TextureLibrary::define(const std::string& name, TextureImage image) {
    // Overwrites whatever version the caller's image carried. The counter is shared by all names,
    // so replacing a texture gives it a number it has not had before, which is how a change is
    // noticed.
    image.version = next_version_++;
    images_[name] = std::move(image);
}

// The reference points into a std::map, so adding other textures does not move it; redefining this
// name changes the image behind it. Since the map is searched first, a game's own definition of
// "grass" wins over the built-in one. After the call, has() is true for the name.
const TextureImage& TextureLibrary::get(const std::string& name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    const Color white{1, 1, 1, 1};
    struct Builtin {
        const char* name;
        TexturePattern pattern;
        Color a, b;
    };
    static const Builtin builtins[] = {
        {"white", TexturePattern::Solid, white, white},
        {"checker", TexturePattern::Checker, {0.9f, 0.9f, 0.9f, 1}, {0.55f, 0.55f, 0.55f, 1}},
        {"grid", TexturePattern::Grid, {0.85f, 0.85f, 0.85f, 1}, {0.45f, 0.45f, 0.45f, 1}},
        {"bricks", TexturePattern::Bricks, {0.62f, 0.3f, 0.22f, 1}, {0.8f, 0.78f, 0.72f, 1}},
        {"asphalt", TexturePattern::Noise, {0.22f, 0.22f, 0.24f, 1}, {0.36f, 0.36f, 0.38f, 1}},
        {"grass", TexturePattern::Noise, {0.22f, 0.42f, 0.16f, 1}, {0.36f, 0.58f, 0.22f, 1}},
        {"noise", TexturePattern::Noise, {0.4f, 0.4f, 0.4f, 1}, white},
        {"stripes", TexturePattern::Stripes, white, {0.3f, 0.3f, 0.3f, 1}},
        {"dots", TexturePattern::Dots, white, {0.2f, 0.2f, 0.2f, 1}},
        {"windows", TexturePattern::Windows, {0.7f, 0.68f, 0.64f, 1}, {0.25f, 0.38f, 0.5f, 1}},
        {"road", TexturePattern::Road, {0.2f, 0.2f, 0.22f, 1}, {0.95f, 0.95f, 0.9f, 1}},
        {"beam", TexturePattern::Beam, {1, 1, 1, 0}, white},
    };
    for (const Builtin& b : builtins) {
        if (name == b.name) {
            define(name, b.pattern, b.a, b.b, 64);
            return images_[name];
        }
    }
    // Unknown: pattern and colours from the name, so each designer name looks distinct.
    const std::uint32_t h = hash_name(name);
    static const TexturePattern patterns[] = {TexturePattern::Checker, TexturePattern::Stripes, TexturePattern::Dots,
                                              TexturePattern::Noise, TexturePattern::Grid};
    const Color a = hsv(static_cast<float>(h & 0xFF) / 255.0f, 0.65f, 0.85f);
    const Color b = hsv(static_cast<float>((h >> 8) & 0xFF) / 255.0f, 0.5f, 0.35f);
    define(name, patterns[(h >> 16) % 5], a, b, 64);
    return images_[name];
}

}  // namespace vc
