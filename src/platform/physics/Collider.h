#pragma once
// Base of the collision volumes. A volume belongs to the nearest Rigidbody on its object or a
// parent (it becomes part of that body's compound shape); without one it is static level
// geometry, and a static volume that moves is followed. Trigger volumes never push anything:
// they only report on_trigger_enter / stay / exit. Volumes use their object's layer and scale
// (a new scale is taken when the volume is next resized or switched on). Which body a volume
// belongs to is settled when it or the body is switched on; re-parenting alone does not move it.
// A body's parts collide with the layer of the body's object; queries test each part's own layer.
// The shape itself lives in the scene's PhysicsWorld; changes made here reach it before the next
// physics step or query. Setting a size or centre to the value it already has changes nothing:
// the body is not laid out again and not woken (a brain may set its capsule every frame).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderState;
}

// What a volume looks like, in its object's local space (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};      // box: full size
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: whole height, caps included
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);

    // Surface response where two volumes touch: the pair uses the average of both volumes' values.
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    void set_friction(float f);
    void set_bounciness(float b);

    // The body this volume belongs to, or null for static geometry and lone triggers.
    Rigidbody* attached_rigidbody() const;
    // World-space box around the volume as it is now (empty at the object's position when off).
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

    void on_enable() override;
    void on_disable() override;

    detail::ColliderState& state() const { return *state_; }

protected:
    // Subclasses call this when a size or centre changes.
    void shape_changed();

private:
    std::unique_ptr<detail::ColliderState> state_;
    bool is_trigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace vc
