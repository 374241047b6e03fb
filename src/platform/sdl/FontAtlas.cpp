/*
 * Bakes a TrueType file into one coverage image plus a table of glyph boxes, and lays UTF-8 text
 * out against that table. Loading fills the image, the glyph table and the vertical metrics
 * together; layout and measuring scale those from the baked height to the requested size. Both run
 * the text through the same decoder and replace characters outside the baked range by '?', so a
 * measured width agrees with the advance of the laid-out text. Before a successful load they give
 * no quads and a width of zero.
 */
#include "platform/sdl/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vc::sdl {

std::filesystem::path default_font_path() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
std::filesystem::path default_bold_font_path() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

bool FontAtlas::load(const std::filesystem::path& file, float pixel_height, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open font " + file.string();
        return false;
    }
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.size() < 12 || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font " + file.string() + " is not a TrueType font";
        return false;
    }
    std::vector<stbtt_bakedchar> baked(kCount);
    // Grow the image until every glyph fits (a negative result means it ran out of room).
    for (int size = 256; size <= 2048; size *= 2) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        const int r =
            stbtt_BakeFontBitmap(ttf.data(), 0, pixel_height, pixels.data(), size, size, kFirst, kCount, baked.data());
        // A positive result is the first unused row, so the whole set fitted; otherwise the next
        // round doubles the side, up to 2048.
        if (r > 0) {
            coverage_ = std::move(pixels);
            width_ = height_ = size;
            break;
        }
    }
    if (coverage_.empty()) {
        error = "font " + file.string() + " does not fit an atlas at " + std::to_string(pixel_height) + " px";
        return false;
    }
    glyphs_.clear();
    for (const stbtt_bakedchar& b : baked) glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);
    pixel_height_ = pixel_height;
    ascent_ = static_cast<float>(asc) * scale;
    // Descent is negative in the font, so subtracting it adds its size. With ascent 800, descent
    // -200 and no gap, baked at 20 px, the scale is 0.02, the ascent 16 px and the line step 20
    // px.
    line_gap_ = static_cast<float>(asc - desc + gap) * scale;
    return true;
}

std::vector<std::uint32_t> FontAtlas::decode_utf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back('?');  // a stray byte: shown, never skipped silently
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // A broken sequence uses up one byte, so C3 followed by 'A' yields '?' and then 'A'.
        i += ok ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float x, float y, float size) const {
    std::vector<GlyphQuad> quads;
    if (!loaded()) return quads;
    const float k = size / pixel_height_;
    float pen_x = x;
    float baseline = y + ascent_ * k;
    for (std::uint32_t cp : decode_utf8(text)) {
        if (cp == '\n') {
            pen_x = x;
            baseline += line_gap_ * k;
            continue;
        }
        if (cp < kFirst || cp >= static_cast<std::uint32_t>(kFirst + kCount)) cp = '?';
        const Baked& g = glyphs_[cp - kFirst];
        // A space has an empty box: no quad, but the pen still moves.
        if (g.x1 > g.x0) {
            const float x0 = pen_x + g.xoff * k;
            const float y0 = baseline + g.yoff * k;
            quads.push_back({x0, y0, x0 + static_cast<float>(g.x1 - g.x0) * k, y0 + static_cast<float>(g.y1 - g.y0) * k,
                             static_cast<float>(g.x0) / width_, static_cast<float>(g.y0) / height_,
                             static_cast<float>(g.x1) / width_, static_cast<float>(g.y1) / height_});
        }
        pen_x += g.xadvance * k;
    }
    return quads;
}

float FontAtlas::measure(std::string_view text, float size) const {
    if (!loaded()) return 0.0f;
    const float k = size / pixel_height_;
    float widest = 0.0f, line = 0.0f;
    for (std::uint32_t cp : decode_utf8(text)) {
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        if (cp < kFirst || cp >= static_cast<std::uint32_t>(kFirst + kCount)) cp = '?';
        line += glyphs_[cp - kFirst].xadvance * k;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

}  // namespace vc::sdl
