#pragma once
// A camera on a scene object: a perspective (or orthographic) view along the object's forward
// (+Z), up along its up. Owns nothing but its designer values; the screen size comes from the
// scene's RenderSystem (set by the window each frame; 1280x720 when there is no window). Screen
// points are in pixels from the bottom-left corner of the window; their z is the distance in front
// of the camera in world units. Game code uses it for projection, picking rays and view tests.
// The renderer draws every enabled camera in order of depth into its viewport rect (a minimap is
// a second, top-down camera in a corner that sees only its layers); Camera::main is the game's view.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class Scene;

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    float depth = 0.0f;  // draw order among cameras: higher draws later (on top)
    Color background{0.52f, 0.70f, 0.90f, 1.0f};
    enum class Clear { Background, DepthOnly, Nothing };
    Clear clear_flags = Clear::Background;
    // Viewport: x, y, width, height as fractions of the window, from the bottom-left.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    bool orthographic = false;
    float orthographic_size = 5.0f;            // half the view's height in world units, when orthographic
    std::uint32_t culling_mask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
    bool sees_layer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask >> layer & 1u) != 0; }

    // The enabled camera on an active object tagged "MainCamera", else the first enabled one; null when none.
    static Camera* main(Scene& scene);

    // The camera's viewport in pixels (the whole window unless `rect` says otherwise).
    int pixel_width() const;
    int pixel_height() const;
    Vec2 pixel_origin() const;  // its bottom-left corner in the window
    float aspect() const;

    Mat4 view_matrix() const;        // world to eye space (OpenGL convention: eye looks down -Z)
    Mat4 projection_matrix() const;  // eye to clip space
    Mat4 view_projection_matrix() const { return projection_matrix() * view_matrix(); }

    // Pixels from the bottom-left; z = distance in front of the camera (negative behind it).
    Vec3 world_to_screen_point(const Vec3& world) const;
    // The world point under the pixel (x, y) at distance z in front of the camera.
    Vec3 screen_to_world_point(const Vec3& screen) const;
    // From the near plane through the pixel (x, y), unit direction.
    Ray screen_point_to_ray(const Vec2& screen) const;
    // Viewport point: (0,0) bottom-left to (1,1) top-right of the camera's rect, z as above.
    Vec3 world_to_viewport_point(const Vec3& world) const;

    // Left, right, bottom, top, near, far; each plane (n, d) with n·p + d >= 0 inside.
    std::array<Vec4, 6> frustum_planes() const;
    // Whether any part of the box may be inside the view (conservative: near corners may pass).
    bool in_view(const Bounds& bounds) const;
    static bool planes_intersect(const std::array<Vec4, 6>& planes, const Bounds& bounds);

    void on_enable() override;
    void on_disable() override;

private:
    // Normalised device x, y (-1..1 across the camera's rect) of a window pixel.
    Vec2 ndc_of(const Vec2& screen) const;
};

}  // namespace vc
