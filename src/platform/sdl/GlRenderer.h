#pragma once
// Draws a scene through OpenGL 3.3 core: every enabled MeshRenderer lit by the sun with distance
// fog, as seen by the main camera (its field of view and far clip), then line effects and
// particles as camera-facing strips and billboards, then a 2D layer (rectangles, discs, text)
// in window pixels from the top-left. Needs a current GL context; GL types stay inside.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class Scene;
}

namespace vc::sdl {

class FontAtlas;

struct FrameStats {
    int meshes_drawn = 0;
    int meshes_culled = 0;
    int particles = 0;
    int lines = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles shaders and builds the meshes. False with `error` filled on failure.
    bool init(std::string& error);
    // Uses the font for text (the atlas is uploaded now).
    void set_font(const FontAtlas* font);

    // Clears and draws the scene's 3D content into a `width` × `height` framebuffer.
    // Without a camera the view is a fixed one looking at the origin.
    void draw_scene(Scene& scene, int width, int height);
    const FrameStats& stats() const;

    // 2D layer, flushed by end_2d. Pixels from the top-left of the window.
    void begin_2d(int width, int height);
    void rect(float x, float y, float w, float h, const Color& c);
    void disc(float cx, float cy, float radius, const Color& c);
    void ring(float cx, float cy, float radius, const Color& c);
    // Text `size` pixels high with its top-left at (x, y).
    void text(std::string_view s, float x, float y, float size, const Color& c);
    float text_width(std::string_view s, float size) const;
    void end_2d();

    // The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> read_pixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vc::sdl
