#pragma once
// A flat strip through two or more points (laser beams, web lines), facing the camera. Points
// are in world space unless use_world_space is false, then in the object's local space.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
    float start_width = 0.1f;
    float end_width = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;          // empty: plain colour
    float texture_scale = 1.0f;   // texture repeats per world unit along the line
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
