#pragma once
// A sphere volume: centre and radius in the object's local space (radius scaled by the largest axis).
#include "platform/physics/Collider.h"

namespace vc {

class SphereCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void set_center(const Vec3& c) {
        if (c == center_) return;
        center_ = c;
        shape_changed();
    }
    void set_radius(float r) {
        if (r == radius_) return;
        radius_ = r;
        shape_changed();
    }

    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace vc
