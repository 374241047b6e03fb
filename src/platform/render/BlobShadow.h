#pragma once
// A soft round shadow on the ground under an object, which keeps it on the ground to the eye
// where no real shadows are drawn. Flat, `radius` metres across its half-width, darkening the
// ground by `opacity` at its centre. Under a character with a HumanoidRig it follows the hips and
// sits just below the lowest bone (the feet standing, the whole body when limp), never below the
// object's pivot; otherwise it lies at the object's pivot. The size is the game's choice.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class BlobShadow : public Component {
public:
    explicit BlobShadow(float radius_ = 0.5f, float opacity_ = 0.4f) : radius(radius_), opacity(opacity_) {}

    float radius;
    float opacity;

    // Where the shadow's centre lies this frame, in world space.
    Vec3 centre() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace vc
