/*
 * Stores a scene object's placement as local values and offers world-space views of it that are
 * computed on request. Local setters write the fields directly, while world setters go through the
 * parent chain first. Parent and child links are raw pointers kept in both directions, so
 * set_parent has to update the two sides together. Changing a local value therefore moves the
 * whole subtree without touching the children.
 */
#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the ordered list
// of its children. World values are derived from the parent chain when asked for.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

class GameObject;

// World means the scene's axes, Self the object's own rotated axes.
enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    // Not copyable: parent and children refer to this object by address, and a copy would appear
    // in no child list.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    // Normalised because the world conversions expect a unit quaternion; a scaled one would
    // distort points as well as turn them.
    void set_local_rotation(const Quat& q) { local_rotation_ = glm::normalize(q); }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }
    Vec3 local_euler_angles() const { return to_euler_degrees(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) { local_rotation_ = euler_degrees(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    void set_position_and_rotation(const Vec3& p, const Quat& q) {
        set_position(p);
        set_rotation(q);
    }
    Vec3 euler_angles() const { return to_euler_degrees(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(euler_degrees(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Uses the fixed up axis, so any roll around the previous forward direction is not carried
    // over.
    void set_forward(const Vec3& f) { set_rotation(look_rotation(f, kUp)); }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& euler_degrees_delta, Space space = Space::Self);
    void look_at(const Vec3& target, const Vec3& up = kUp);
    void look_at(const Transform& target, const Vec3& up = kUp) { look_at(target.position(), up); }

    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    // Directions ignore scale and keep their length, whereas transform_vector applies the scale of
    // the whole chain. Neither adds a position.
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    Vec3 transform_vector(const Vec3& local) const;
    Vec3 inverse_transform_vector(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with keep_world the world position, rotation and (approximately) scale are kept.
    void set_parent(Transform* parent, bool keep_world = true);
    Transform& root();
    std::size_t child_count() const { return children_.size(); }
    // Throws std::out_of_range when index is not below child_count().
    Transform& child(std::size_t index) const { return *children_.at(index); }
    // This is the live list: re-parenting or reordering a child while looping over it invalidates
    // the iterators, so loop over a copy then.
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name; "a/b" walks down several levels. Null when there is none.
    Transform* find(std::string_view path) const;
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    bool is_child_of(const Transform& other) const;  // true for itself too

private:
    friend class GameObject;
    friend class Scene;
    GameObject& owner_;
    // Null for a root, whose local values are then its world values.
    Transform* parent_ = nullptr;
    // Not owned. The order is the sibling order, and find returns the earliest match.
    std::vector<Transform*> children_;
    Vec3 local_position_{0.0f};
    // The first component is w, so this is the identity rotation.
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
};

}  // namespace vc
