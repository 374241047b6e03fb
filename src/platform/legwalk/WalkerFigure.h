#pragma once
// Draws a SurfaceWalker's legs: two tapered segments per leg (hip to knee, knee to foot) as
// cylinders that follow the legs' inverse kinematics every frame. The body itself is whatever
// meshes the walker's object carries (skins swap those). Goes on the walker's object; makes its
// segment objects as children at awake.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {

class SurfaceWalker;

class WalkerFigure : public Component {
public:
    Material leg_material;
    float thigh_thickness = 0.018f;
    float shin_thickness = 0.012f;

    void awake() override;
    void late_update() override;
    // Puts the segments where the legs are now (late_update does this every frame).
    void refresh();

    std::size_t segment_count() const { return segments_.size(); }

private:
    SurfaceWalker* walker_ = nullptr;
    std::vector<GameObject*> segments_;  // children of this object: thigh, shin, thigh, shin, ...
};

}  // namespace vc
