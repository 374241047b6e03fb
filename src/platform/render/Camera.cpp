/*
 * Turns a camera's settings and transform into matrices, converts points between world, viewport
 * and screen, and tests boxes against the view. Sizes come from the render system's screen and the
 * camera's viewport rectangle, and the aspect ratio and both directions of conversion build on
 * them. The clamps on the field of view and orthographic size are repeated in the projection and
 * in the way back from the screen, and must stay equal for the two to agree.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

// A tagged camera wins wherever it stands in the list; otherwise the first active one serves. The
// result is null without a render system or an active camera.
Camera* Camera::main(Scene& scene) {
    RenderSystem* rs = scene.find_system<RenderSystem>();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().compare_tag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::on_enable() {
    scene().system<RenderSystem>().add(this);
}
void Camera::on_disable() {
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

namespace {

Vec2 screen_size(const Camera& c) {
    const RenderSystem* rs = c.scene().find_system<RenderSystem>();
    return rs ? Vec2(static_cast<float>(rs->screen_width), static_cast<float>(rs->screen_height))
              : Vec2(static_cast<float>(RenderSystem::kDefaultWidth), static_cast<float>(RenderSystem::kDefaultHeight));
}

}  // namespace

// rect.z is a fraction of the screen's width: 0.5 of 1280 gives 640. The minimum of one pixel
// keeps aspect from dividing by zero.
int Camera::pixel_width() const {
    return std::max(1, static_cast<int>(std::lround(screen_size(*this).x * std::clamp(rect.z, 0.0f, 1.0f))));
}
int Camera::pixel_height() const {
    return std::max(1, static_cast<int>(std::lround(screen_size(*this).y * std::clamp(rect.w, 0.0f, 1.0f))));
}
Vec2 Camera::pixel_origin() const {
    const Vec2 s = screen_size(*this);
    return Vec2(std::round(s.x * std::clamp(rect.x, 0.0f, 1.0f)), std::round(s.y * std::clamp(rect.y, 0.0f, 1.0f)));
}
float Camera::aspect() const {
    return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height());
}

Mat4 Camera::view_matrix() const {
    // Camera space has +Z forward; eye space looks down -Z, hence the flip. Scale is ignored.
    const Transform& t = transform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse of a pose without scale keeps distances, so depth in eye space is still in world
    // units.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::projection_matrix() const {
    const float fov = std::clamp(field_of_view, 0.01f, 179.0f);
    const float n = std::max(near_clip_plane, 1e-4f);
    // Keeps the far plane beyond the near one, as equal planes would make the projection divide by
    // zero.
    const float f = std::max(far_clip_plane, n * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographic_size, 1e-4f), w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(fov), aspect(), n, f);
}

Vec3 Camera::world_to_viewport_point(const Vec3& world) const {
    const Vec4 clip = view_projection_matrix() * Vec4(world, 1.0f);
    const Vec3 fwd = transform().forward();
    const float z = dot(world - transform().position(), fwd);
    // In perspective, a point level with the camera has no place on the screen, so it gets the
    // middle. Behind the camera x and y come out mirrored, and callers can tell by the negative z.
    if (std::abs(clip.w) < 1e-12f) return Vec3(0.5f, 0.5f, z);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, z);
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
    const Vec3 v = world_to_viewport_point(world);
    const Vec2 o = pixel_origin();
    return Vec3(o.x + v.x * static_cast<float>(pixel_width()), o.y + v.y * static_cast<float>(pixel_height()), v.z);
}

Vec2 Camera::ndc_of(const Vec2& screen) const {
    const Vec2 local = screen - pixel_origin();
    return Vec2(local.x / static_cast<float>(pixel_width()) * 2.0f - 1.0f,
                local.y / static_cast<float>(pixel_height()) * 2.0f - 1.0f);
}

// Undoes world_to_screen_point, with screen.z as the distance along the camera's forward axis, not
// along the ray.
Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
    const Transform& t = transform();
    const Vec2 ndc = ndc_of(Vec2(screen));
    if (orthographic) {
        const float h = std::max(orthographic_size, 1e-4f);
        return t.position() + t.rotation() * Vec3(ndc.x * h * aspect(), ndc.y * h, screen.z);
    }
    const float tan_half = std::tan(glm::radians(std::clamp(field_of_view, 0.01f, 179.0f)) * 0.5f);
    // With a 60 degree field of view and a distance of 10, the top edge lies 5.77 above the axis.
    return t.position() + t.rotation() * (Vec3(ndc.x * tan_half * aspect(), ndc.y * tan_half, 1.0f) * screen.z);
}

Ray Camera::screen_point_to_ray(const Vec2& screen) const {
    const Vec3 start = screen_to_world_point(Vec3(screen, near_clip_plane));
    if (orthographic) return Ray{start, normalized(transform().forward())};
    // The direction comes from the near-plane point, so near_clip_plane must be above zero in
    // perspective.
    return Ray{start, normalized(start - transform().position())};
}

std::array<Vec4, 6> Camera::frustum_planes() const {
    // Rows of the view-projection matrix combine into the six clip planes.
    const Mat4 m = glm::transpose(view_projection_matrix());
    // A point is inside when x, y and z all lie between -w and w, so each plane is the last row
    // plus or minus another, positive on the inner side.
    std::array<Vec4, 6> p{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& plane : p) {
        const float len = glm::length(Vec3(plane));
        if (len > 0.0f) plane /= len;
    }
    return p;
}

bool Camera::planes_intersect(const std::array<Vec4, 6>& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        // The corner farthest along the plane's normal; if even it is outside, the whole box is.
        const Vec3 corner(p.x >= 0.0f ? b.max.x : b.min.x, p.y >= 0.0f ? b.max.y : b.min.y,
                          p.z >= 0.0f ? b.max.z : b.min.z);
        // A false is certain, but a box just outside a corner of the view can still pass, which
        // only costs drawing it.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f) return false;
    }
    return true;
}

bool Camera::in_view(const Bounds& bounds) const {
    return planes_intersect(frustum_planes(), bounds);
}

}  // namespace vc
