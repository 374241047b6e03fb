/*
 * Turns local position, rotation and scale into world values and back by recursing up the parent
 * chain, and keeps the tree links consistent. Nothing is cached, so a change to a parent shows in
 * its descendants on the next query, at a cost that grows with depth. World setters convert into
 * the parent's space and store only local values.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace vc {

Vec3 Transform::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

// Multiplies scales axis by axis and ignores rotation, so below a rotated, unevenly scaled parent
// it only approximates the real stretch.
Vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

// Under an unrotated root parent at x = 10 with scale 2, world x = 14 is stored as (14 - 10) / 2 =
// 2.
void Transform::set_position(const Vec3& world) {
    local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
}

void Transform::set_rotation(const Quat& world) {
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

// Self turns the delta by the world rotation but does not scale it, so the distance moved is in
// world units.
void Transform::translate(const Vec3& delta, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& d, Space space) {
    const Quat q = euler_degrees(d);
    if (space == Space::Self) {
        local_rotation_ = glm::normalize(local_rotation_ * q);
    } else {
        // Multiplying on the left turns about the world axes; the Self branch multiplies on the
        // right to turn about its own.
        set_rotation(q * rotation());
    }
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // Skips targets closer than about 1e-6 units, where no direction can be derived, and keeps the
    // rotation.
    if (glm::length2(dir) > 1e-12f) set_rotation(look_rotation(dir, up));
}

Mat4 Transform::local_to_world() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1.0f), local_scale_);
    return parent_ ? parent_->local_to_world() * m : m;
}

Mat4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

Vec3 Transform::transform_point(const Vec3& local) const {
    const Vec3 p = local_rotation_ * (local * local_scale_) + local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

// Undoes transform_point from the outermost parent inwards: translation, then rotation, then
// scale. An axis with zero scale cannot be undone and yields 0.
Vec3 Transform::inverse_transform_point(const Vec3& world) const {
    const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
    const Vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
    return {local_scale_.x != 0.0f ? unrotated.x / local_scale_.x : 0.0f,
            local_scale_.y != 0.0f ? unrotated.y / local_scale_.y : 0.0f,
            local_scale_.z != 0.0f ? unrotated.z / local_scale_.z : 0.0f};
}

Vec3 Transform::transform_vector(const Vec3& local) const {
    const Vec3 v = local_rotation_ * (local * local_scale_);
    return parent_ ? parent_->transform_vector(v) : v;
}

Vec3 Transform::inverse_transform_vector(const Vec3& world) const {
    const Vec3 in_parent = parent_ ? parent_->inverse_transform_vector(world) : world;
    const Vec3 unrotated = glm::inverse(local_rotation_) * in_parent;
    return {local_scale_.x != 0.0f ? unrotated.x / local_scale_.x : 0.0f,
            local_scale_.y != 0.0f ? unrotated.y / local_scale_.y : 0.0f,
            local_scale_.z != 0.0f ? unrotated.z / local_scale_.z : 0.0f};
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a cycle
    // World values must be taken before parent_ changes, since they are computed through it.
    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    const Vec3 world_scale = lossy_scale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        // A world scale of 6 under a parent scale of 3 becomes 2 locally; where the parent's scale
        // is 0, the world value is stored undivided.
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1.0f};
        local_scale_ = {ps.x != 0.0f ? world_scale.x / ps.x : world_scale.x,
                        ps.y != 0.0f ? world_scale.y / ps.y : world_scale.y,
                        ps.z != 0.0f ? world_scale.z / ps.z : world_scale.z};
    }
    owner_.refresh_active_in_hierarchy();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name: if the rest of the path fails below this one, the search
            // goes on to the next match.
            if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

std::size_t Transform::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Too large an
// index means last.
void Transform::set_sibling_index(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace vc
