/*
 * Stores the strip's points, converts them to world space on request and enrols the line with the
 * scene's RenderSystem while it is enabled.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace vc {

void LineRenderer::set_position(int index, const Vec3& p) {
    if (index >= 0 && index < position_count()) positions[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::get_position(int index) const {
    return index >= 0 && index < position_count() ? positions[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::world_positions() const {
    if (use_world_space) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform().transform_point(p));
    return out;
}

// Measures the converted points, so a scaled object gives a scaled length for local points. With
// fewer than two points the loop never runs and the result is 0.
float LineRenderer::length() const {
    const std::vector<Vec3> w = world_positions();
    float total = 0.0f;
    for (std::size_t i = 1; i < w.size(); ++i) total += distance(w[i - 1], w[i]);
    return total;
}

void LineRenderer::on_enable() {
    scene().system<RenderSystem>().add(this);
}
void LineRenderer::on_disable() {
    if (auto* rs = scene().find_system<RenderSystem>()) rs->remove(this);
}

}  // namespace vc
