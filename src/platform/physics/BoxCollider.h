#pragma once
// A box volume: centre and full size in the object's local space.
#include "platform/physics/Collider.h"

namespace vc {

class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void set_center(const Vec3& c) {
        if (c == center_) return;
        center_ = c;
        shape_changed();
    }
    void set_size(const Vec3& s) {
        if (s == size_) return;
        size_ = s;
        shape_changed();
    }

    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace vc
