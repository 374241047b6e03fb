#pragma once
// The aim point: an object 70 units in front of the main camera, under the screen centre. Shots
// and flight aim at it. At start it is placed and its topmost parent (the camera rig) is turned
// half round; resetpos_crosshair places it again without the turn.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Camera;
}

namespace hero {

class CrossHair : public vc::Component {
public:
    static constexpr float kDistance = 70.0f;

    CrossHair();

    vc::Weak<vc::Camera> cam;

    void start() override;
    void resetpos_crosshair();
};

}  // namespace hero
