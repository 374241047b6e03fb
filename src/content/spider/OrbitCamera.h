#pragma once
// The capsule spider's camera: follows its target from behind at a fixed height, turned about
// the world up by the look axes (mouse or the on-screen look area). Its level forward is where
// the capsule spider turns to.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace content::spider {

class OrbitCamera : public vc::Component {
public:
    vc::Weak<vc::GameObject> target;
    float distance = 1.1f;
    float height = 0.55f;
    float yaw = 0.0f;  // degrees about the world up; 0 looks along +z
    float look_speed = 3.0f;
    void late_update() override;
};

}  // namespace content::spider
