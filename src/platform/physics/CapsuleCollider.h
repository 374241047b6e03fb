#pragma once
// A capsule volume: centre, radius, whole height (caps included) and the axis it stands along.
// Characters change height and centre at run time (crouching); the body keeps its contacts.
#include "platform/physics/Collider.h"

namespace vc {

class CapsuleCollider : public Collider {
public:
    static constexpr int kXAxis = 0, kYAxis = 1, kZAxis = 2;

    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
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
    void set_height(float h) {
        if (h == height_) return;
        height_ = h;
        shape_changed();
    }
    void set_direction(int axis) {
        const int a = axis < 0 || axis > 2 ? kYAxis : axis;
        if (a == direction_) return;
        direction_ = a;
        shape_changed();
    }

    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kYAxis;
};

}  // namespace vc
