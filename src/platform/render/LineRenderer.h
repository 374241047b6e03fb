#pragma once
// A flat strip through two or more points (laser beams, web lines), facing the camera. Points
// are in world space unless use_world_space is false, then in the object's local space.
// The material's colour tints it; its main texture runs along the whole line, repeated
// texture_scale.x times along and texture_scale.y times across (a beam that should repeat per
// metre sets x from its length each frame). An optional noise texture multiplies in the same way.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
    float start_width = 0.1f;
    float end_width = 0.1f;
    Material material;          // colour, main texture and its scale (see above)
    std::string noise_texture;  // empty: none
    Vec2 noise_scale{1.0f, 1.0f};
    bool use_world_space = true;

    int position_count() const { return static_cast<int>(positions.size()); }
    void set_position_count(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f)); }
    // Out-of-range indices are ignored (read as the origin), as a designer slip must not crash a frame.
    void set_position(int index, const Vec3& p);
    Vec3 get_position(int index) const;
    void set_width(float w) { start_width = end_width = w; }
    // The points in world space.
    std::vector<Vec3> world_positions() const;
    // Length of the polyline in world units.
    float length() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace vc
