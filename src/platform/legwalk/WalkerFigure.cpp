/*
 * Draws the walker's legs by stretching two child cylinders per leg between the joints the walker
 * has already solved. awake creates the cylinders once, and refresh then only moves them, pairing
 * leg i with segments 2i and 2i+1.
 */
#include "platform/legwalk/WalkerFigure.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SurfaceWalker.h"

namespace vc {

namespace {

void place_segment(GameObject& o, const Vec3& a, const Vec3& b, float thickness) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // The cylinder is centred on its origin, so it sits at the midpoint; a 0.14 long thigh gets a
    // height scale of 0.07.
    o.transform().set_position((a + b) * 0.5f);
    if (len > 1e-6f) o.transform().set_rotation(from_to_rotation(kUp, d / len));
    // The unit cylinder is 2 high and 1 across.
    o.transform().set_local_scale(Vec3(thickness, std::max(len, 1e-4f) * 0.5f, thickness));
}

}  // namespace

void WalkerFigure::awake() {
    walker_ = game_object().get_component<SurfaceWalker>();
    if (!walker_) return;
    // The legs must exist before they are counted, and this walker's own awake may not have run
    // yet.
    walker_->prepare();
    const std::size_t n = walker_->legs().size();
    for (std::size_t i = 0; i < n * 2; ++i) {
        GameObject& seg = scene().create_object((i % 2 ? "Shin" : "Thigh") + std::to_string(i / 2), &game_object());
        auto& mesh = seg.add_component<MeshRenderer>(MeshKind::Cylinder);
        mesh.material = leg_material;
        segments_.push_back(&seg);
    }
    refresh();
}

void WalkerFigure::late_update() {
    refresh();
}

void WalkerFigure::refresh() {
    if (!walker_) return;
    const auto& legs = walker_->legs();
    const Quat rot = transform().rotation();
    const Vec3 pos = transform().position();
    for (std::size_t i = 0; i < legs.size() && i * 2 + 1 < segments_.size(); ++i) {
        // The hip is stored in body space and needs the object's pose; knee and foot are already
        // in world space.
        const Vec3 hip = pos + rot * legs[i].hip_local;
        place_segment(*segments_[i * 2], hip, legs[i].knee, thigh_thickness);
        place_segment(*segments_[i * 2 + 1], legs[i].knee, legs[i].foot, shin_thickness);
    }
}

}  // namespace vc
