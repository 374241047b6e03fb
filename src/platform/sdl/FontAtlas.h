#pragma once
// A TrueType font baked into one 8-bit coverage image (printable ASCII and Latin-1) and the
// layout of text into textured quads. Pure CPU work: the renderer uploads the image once and
// draws the quads; tests check the layout without a window.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vc::sdl {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down from the text's top
    float u0, v0, u1, v1;  // atlas coordinates
};

class FontAtlas {
public:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255

    // Bakes the font at `pixel_height`. False with `error` filled when the file is missing or unusable.
    bool load(const std::filesystem::path& file, float pixel_height, std::string& error);
    bool loaded() const { return !coverage_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    float pixel_height() const { return pixel_height_; }
    float ascent() const { return ascent_; }

    // Quads of `text` (UTF-8; characters outside Latin-1 show as '?') drawn `size` pixels high,
    // starting at (x, y) = top-left. Newlines start a new line.
    std::vector<GlyphQuad> layout(std::string_view text, float x, float y, float size) const;
    // Width and height in pixels of the text at `size`.
    float measure(std::string_view text, float size) const;
    float line_height(float size) const { return size * line_gap_ / pixel_height_; }

    static std::vector<std::uint32_t> decode_utf8(std::string_view text);

private:
    struct Baked {
        std::uint16_t x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<Baked> glyphs_;
    std::vector<std::uint8_t> coverage_;
    int width_ = 0;
    int height_ = 0;
    float pixel_height_ = 0.0f;
    float ascent_ = 0.0f;
    float line_gap_ = 0.0f;
};

// The fonts the game uses: DejaVu Sans (and its bold face) from the system's fonts.
std::filesystem::path default_font_path();
std::filesystem::path default_bold_font_path();

}  // namespace vc::sdl
