#pragma once
// A ball-and-socket link between this object's Rigidbody and another body (a ragdoll limb and
// the limb it hangs from), or a fixed point in the world when there is none. The twist turns
// about `axis`, the swing is a cone around it. Linked bodies never collide with each other.
// The rest pose is the bodies' poses when the link is first made; it is kept when the bodies
// switch between kinematic and dynamic, so a ragdoll made limp from any pose keeps its shape.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {

class Rigidbody;

namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* connected_body() const { return connected_.get(); }
    void set_connected_body(Rigidbody* body);

    // In this object's local space.
    Vec3 anchor() const { return anchor_; }
    void set_anchor(const Vec3& local);
    Vec3 axis() const { return axis_; }
    Vec3 swing_axis() const { return swing_axis_; }
    void set_axes(const Vec3& twist_axis, const Vec3& swing_axis);

    // Degrees: swing either side of the twist axis (two directions) and twist either way.
    float swing_limit1() const { return swing1_; }
    float swing_limit2() const { return swing2_; }
    float twist_limit() const { return twist_; }
    void set_limits(float swing1, float swing2, float twist);

    // Whether the physics world holds the link now (both bodies live, at least one dynamic).
    bool linked() const;

    void on_enable() override;
    void on_disable() override;

    detail::JointState& state() const { return *state_; }

private:
    void changed(bool reframe);

    std::unique_ptr<detail::JointState> state_;
    Weak<Rigidbody> connected_;
    Vec3 anchor_{0.0f};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    Vec3 swing_axis_{0.0f, 1.0f, 0.0f};
    float swing1_ = 45.0f;
    float swing2_ = 45.0f;
    float twist_ = 20.0f;
};

}  // namespace vc
