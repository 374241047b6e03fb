#pragma once
// Draws a scene through OpenGL 3.3 core, each camera in its passes: collect and cull (DrawList),
// opaque meshes instanced by batch, see-through meshes, blob shadows, lines, particles; all lit
// by the sun with distance fog. Then a 2D layer (rectangles, discs, text) in window pixels from
// the top-left, in as few draws as its textures allow. Needs a current GL context; GL types stay
// inside.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class RenderSystem;
class Scene;
}  // namespace vc

namespace vc::sdl {

class FontAtlas;

struct FrameStats {
    int meshes_drawn = 0;
    int meshes_culled = 0;
    int particles = 0;
    int lines = 0;
    int draw_calls = 0;  // every GL draw of the frame, the 2D layer included
    long long triangles = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles shaders and builds the meshes. False with `error` filled on failure.
    bool init(std::string& error);
    // Uses the fonts for text (the atlases are uploaded now); `bold` may be null.
    void set_font(const FontAtlas* regular, const FontAtlas* bold = nullptr);

    // Clears and draws the scene's 3D content into a `width` × `height` framebuffer.
    // Without a camera the view is a fixed one looking at the origin.
    void draw_scene(Scene& scene, int width, int height);
    // What the frame drew so far (complete after end_2d), and all of the frame before.
    const FrameStats& stats() const;
    const FrameStats& last_frame_stats() const;

    // 2D layer, flushed by end_2d. Pixels from the top-left of the window.
    void begin_2d(int width, int height);
    void rect(float x, float y, float w, float h, const Color& c);
    void disc(float cx, float cy, float radius, const Color& c);
    void ring(float cx, float cy, float radius, const Color& c);
    // A named texture of `textures` (empty name: plain colour) over a rectangle, with its part u0..u1, v0..v1.
    void image(const std::string& sprite, RenderSystem* textures, float x, float y, float w, float h, float u0,
               float v0, float u1, float v1, const Color& c);
    // A convex polygon (a fan from the first point) with texture coordinates per point.
    void polygon(const std::string& sprite, RenderSystem* textures, const std::vector<Vec2>& points,
                 const std::vector<Vec2>& uvs, const Color& c);
    // Text `size` pixels high with its top-left at (x, y); italic leans the glyphs.
    void text(std::string_view s, float x, float y, float size, const Color& c, bool bold = false, bool italic = false);
    float text_width(std::string_view s, float size, bool bold = false) const;
    void end_2d();

    // The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> read_pixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vc::sdl
