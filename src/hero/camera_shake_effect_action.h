#pragma once
// Shakes the object that carries it (the camera) for a short time and puts it back. Shots start
// shake(0.1), heavy melee blows shake_melee(0.1). Shakes that overlap share one rest position,
// so however they interleave the object ends where it was before the first began.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace hero {

class camera_shake_effect_action : public vc::Component {
public:
    camera_shake_effect_action();

    static vc::Weak<camera_shake_effect_action> shakeitcam;

    vc::Routine shake(float duration);
    vc::Routine shake_melee(float duration);

    void awake() override;
    void on_disable() override;
    bool shaking() const { return running_ > 0; }

private:
    vc::Routine shake_with(float duration, vc::Vec2 x_range, vc::Vec2 y_range);
    vc::Vec3 rest_position_{0.0f};
    int running_ = 0;
};

}  // namespace hero
