#include "platform/legwalk/SurfaceWalker.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/legwalk/LegIk.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace vc {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec3 any_perpendicular(const Vec3& n) {
    return glm::normalize(glm::cross(n, std::abs(n.y) < 0.9f ? kUp : kRight));
}

Vec3 tangent_of(const Vec3& v, const Vec3& n, const Vec3& fallback) {
    const Vec3 t = v - n * glm::dot(v, n);
    const float l2 = glm::length2(t);
    if (l2 > 1e-10f) return t / std::sqrt(l2);
    const Vec3 f = fallback - n * glm::dot(fallback, n);
    return glm::length2(f) > 1e-10f ? glm::normalize(f) : any_perpendicular(n);
}

// A ray that meets a box right at an edge or corner can report a normal between two faces;
// the walker needs the face's own. For boxes, the nearest of the box's six face normals.
Vec3 face_normal(const RaycastHit& hit) {
    if (!hit.collider || hit.collider->shape().kind != ColliderShape::Kind::Box) return hit.normal;
    const Quat rot = hit.collider->transform().rotation();
    Vec3 best = hit.normal;
    float best_dot = -2.0f;
    for (const Vec3& axis : {kRight, kUp, kForward}) {
        for (const float sign : {1.0f, -1.0f}) {
            const Vec3 n = rot * (axis * sign);
            const float d = glm::dot(n, hit.normal);
            if (d > best_dot) {
                best_dot = d;
                best = n;
            }
        }
    }
    return best;
}

float smooth01(float t) {
    t = clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

bool SurfaceWalker::cast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float length) const {
    if (!physics().raycast(origin, direction, hit, length, surface_mask)) return false;
    hit.normal = face_normal(hit);
    return true;
}

bool SurfaceWalker::cast_sphere(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                                float length) const {
    if (!physics().sphere_cast(origin, radius, direction, hit, length, surface_mask)) return false;
    hit.normal = face_normal(hit);
    return true;
}

PhysicsWorld& SurfaceWalker::physics() const {
    if (!physics_) physics_ = &scene().system<PhysicsWorld>();
    return *physics_;
}

void SurfaceWalker::prepare() {
    if (legs_.empty()) layout_legs();
}

void SurfaceWalker::start() {
    if (!placed_) place(transform().position(), transform().up(), transform().forward());
}

void SurfaceWalker::fixed_update() {
    step(time().delta_time());
}

void SurfaceWalker::layout_legs() {
    legs_.clear();
    const int n = std::max(leg_count, 2);
    const int per_side = std::max(n / 2, 1);
    for (int i = 0; i < n; ++i) {
        const bool right_side = i >= per_side;
        const int k = i % per_side;
        // Spread from the front (40 degrees off forward) to the back (150 degrees).
        const float f = per_side > 1 ? static_cast<float>(k) / static_cast<float>(per_side - 1) : 0.5f;
        const float a = glm::radians(40.0f + 110.0f * f);
        const Vec3 out{(right_side ? 1.0f : -1.0f) * std::sin(a), 0.0f, std::cos(a)};
        WalkerLeg leg;
        leg.hip_local = out * (leg_reach * 0.18f);
        leg.rest_local = out * leg_reach + Vec3(0.0f, -body_height, 0.0f);
        // Alternate along each side and across the body: a tetrapod gait.
        leg.group = (k + (right_side ? 1 : 0)) % 2;
        legs_.push_back(leg);
    }
}

void SurfaceWalker::place(const Vec3& position, const Vec3& up, const Vec3& forward) {
    if (legs_.empty()) layout_legs();
    placed_ = true;
    up_ = glm::length2(up) > 1e-8f ? glm::normalize(up) : kUp;
    forward_ = tangent_of(forward, up_, kForward);
    position_ = position;
    RaycastHit hit;
    if (cast(position + up_ * body_height, -up_, hit, body_height * 4.0f)) {
        settle_on(hit.point, hit.normal);
    } else {
        mode_ = Mode::Falling;
        velocity_ = Vec3(0.0f);
    }
    for (WalkerLeg& leg : legs_) {
        find_foothold(leg, leg.target);
        leg.foot = leg.target;
        leg.stepping = false;
        leg.step_progress = 1.0f;
    }
    update_legs(0.0f);
    write_pose();
}

void SurfaceWalker::command(const Vec3& direction, float speed) {
    command_dir_ = clamp_length(direction, 1.0f);
    command_speed_ = speed;
}

void SurfaceWalker::walk(const Vec3& direction) {
    command(direction, walk_speed);
}

void SurfaceWalker::run(const Vec3& direction) {
    command(direction, run_speed);
}

void SurfaceWalker::turn_by(float max_degrees, const Vec3& goal) {
    const Vec3 g = goal - up_ * glm::dot(goal, up_);
    if (glm::length2(g) < 1e-8f) return;
    const float angle = signed_angle(forward_, glm::normalize(g), up_);
    const float by = std::clamp(angle, -max_degrees, max_degrees);
    forward_ = tangent_of(glm::angleAxis(glm::radians(by), up_) * forward_, up_, forward_);
}

void SurfaceWalker::turn(const Vec3& goal_forward) {
    turn_by(turn_speed * time().delta_time(), goal_forward);
    write_pose();
}

void SurfaceWalker::step(float dt) {
    if (!placed_) place(transform().position(), transform().up(), transform().forward());
    if (glm::distance(transform().position(), written_position_) > 1e-4f) taken_elsewhere();
    const Vec3 dir = command_dir_;
    const float speed = command_speed_;
    command_dir_ = Vec3(0.0f);
    command_speed_ = 0.0f;
    last_speed_ = speed * glm::length(dir);

    // Without the ground check only floors hold the walker.
    if (!ground_check_ && mode_ != Mode::Falling && glm::dot(up_, kUp) < 0.7f) {
        mode_ = Mode::Falling;
        velocity_ = Vec3(0.0f);
    }
    switch (mode_) {
        case Mode::Falling:
            fall(dt);
            break;
        case Mode::Grounded:
            move_grounded((dir - up_ * glm::dot(dir, up_)) * (speed * dt), dt);
            break;
        case Mode::InnerEdge:
        case Mode::OuterEdge: {
            const Vec3 n = edge_normal();
            move_on_edge((dir - n * glm::dot(dir, n)) * (speed * dt));
            break;
        }
    }
    update_legs(dt);
    write_pose();
}

void SurfaceWalker::settle_on(const Vec3& point, const Vec3& normal) {
    up_ = glm::normalize(normal);
    forward_ = tangent_of(forward_, up_, forward_);
    position_ = point + up_ * body_height;
    ground_normal_ = up_;
    mode_ = Mode::Grounded;
    velocity_ = Vec3(0.0f);
}

void SurfaceWalker::move_grounded(const Vec3& move, float dt, int slides) {
    const float h = body_height;
    const float len = glm::length(move);
    const float min_cos = std::cos(glm::radians(max_surface_angle));
    if (len > 1e-7f) {
        const Vec3 d = move / len;
        // A face ahead across the way (a wall from the floor, the ceiling from a wall): walk up to
        // body height from it, then turn into it about the inner edge.
        RaycastHit ahead;
        if (cast(position_, d, ahead, h * 2.0f + len)) {
            const float facing = glm::dot(d, ahead.normal);
            const bool climbable = ground_check_ || glm::dot(ahead.normal, kUp) > 0.7f;
            if (glm::dot(ahead.normal, up_) < min_cos && facing < -0.2f) {
                const float gap = glm::dot(position_ - ahead.point, ahead.normal);
                const float t = std::max(0.0f, (h - gap) / facing);
                if (t <= len) {
                    // The new face must be there square across from where the turn is made: a
                    // ray can meet a face near its far end, past which there is nothing to hold.
                    RaycastHit across;
                    const bool face_there = cast(position_ + d * t, -ahead.normal, across, h * 2.0f);
                    if (!climbable || !face_there) {
                        // Stop at body height from a face it may not climb, and walk on along it
                        // (kept in the surface's plane). In a narrow corner of such faces the
                        // slides could go on: a few, then stop.
                        Vec3 along = move - ahead.normal * glm::dot(move, ahead.normal);
                        along -= up_ * glm::dot(along, up_);
                        if (slides < 4) move_grounded(along * 0.999f, dt, slides + 1);
                        return;
                    }
                    position_ += d * t;
                    begin_edge(Mode::InnerEdge, position_, ahead.normal, len - t);
                    return;
                }
            }
        }
    }
    const Vec3 next = position_ + move;
    RaycastHit below;
    if (cast(next + up_ * h, -up_, below, h * 3.0f)) {
        const float step = glm::dot(below.point - (position_ - up_ * h), up_);
        if (glm::dot(below.normal, up_) > 0.9999f && std::abs(step) < 0.02f) {
            // The same face, or one a hair above or below it: the physics library rounds a
            // box's edges by a small margin, and a ray grazing one meets that rounding early.
            // Keep to the plane the body walks on.
            position_ = next;
        } else if (glm::dot(below.normal, up_) >= min_cos) {
            settle_on(below.point, below.normal);
        } else {
            position_ = next;
        }
        keep_clear();
        return;
    }
    if (len > 1e-7f && ground_check_) {
        // Nothing underneath: the surface ended at a rim. Find the face beyond it from just under
        // the surface, looking back the way we came, and go round the rim onto that face.
        const Vec3 d = move / len;
        const Vec3 contact = position_ - up_ * h;
        RaycastHit side;
        // (Half a body height further out, as rays that start within a hair of a face miss it.)
        // A rim met at a slant leaves the first start close to the face beyond it; a second
        // start further out is then clear of it.
        const Vec3 under = next - up_ * (h * 1.3f);
        // Right at a box's corner a ray may slip along an edge; a thin sphere does not.
        if (cast(under + d * (h * 0.5f), -d, side, len + h * 2.5f) ||
            cast(under + d * (h * 3.0f), -d, side, len + h * 5.0f) ||
            cast_sphere(under + d * (h * 1.5f), h * 0.3f, -d, side, len + h * 3.0f)) {
            const float across = glm::dot(side.normal, d);
            if (across > 0.05f) {
                const float t = std::clamp(glm::dot(side.point - contact, side.normal) / across, 0.0f, len);
                begin_edge(Mode::OuterEdge, contact + d * t, side.normal, len - t);
                return;
            }
            // Along the rim, hardly across it: keep to this side of it.
            position_ += move - side.normal * std::max(0.0f, glm::dot(move, side.normal));
            return;
        }
    }
    // Walked off into the air.
    position_ = next;
    mode_ = Mode::Falling;
    velocity_ = dt > 0.0f ? move / dt : Vec3(0.0f);
}

void SurfaceWalker::begin_edge(Mode mode, const Vec3& pivot, const Vec3& to_normal, float travel) {
    const Vec3 to = glm::normalize(to_normal);
    const Vec3 axis = glm::cross(up_, to);
    if (glm::length2(axis) < 1e-8f) {
        settle_on(mode == Mode::InnerEdge ? pivot - to * body_height : pivot, to);
        return;
    }
    edge_.from_normal = up_;
    edge_.to_normal = to;
    edge_.axis = glm::normalize(axis);
    edge_.total = std::acos(std::clamp(glm::dot(up_, to), -1.0f, 1.0f));
    edge_.angle = 0.0f;
    edge_.pivot = pivot;
    mode_ = mode;
    position_ = mode == Mode::InnerEdge ? pivot : pivot + up_ * body_height;
    if (travel > 0.0f) move_on_edge(edge_travel_direction() * travel);
}

Vec3 SurfaceWalker::edge_normal() const {
    return glm::angleAxis(edge_.angle, edge_.axis) * edge_.from_normal;
}

// Along the arc round the edge: into the new face at an inner edge, over the rim at an outer one.
Vec3 SurfaceWalker::edge_travel_direction() const {
    const Vec3 t = glm::cross(edge_.axis, edge_normal());
    return mode_ == Mode::InnerEdge ? -t : t;
}

// Faces across the body's way that it is not walking onto (a wall met at a slant, the third
// face of a room's corner): the body keeps its height from them and slides along.
void SurfaceWalker::keep_clear() {
    const float h = body_height;
    const float min_cos = std::cos(glm::radians(max_surface_angle));
    const Vec3 r = right();
    // The four sides and the four diagonals (a box's vertical corner is met on a diagonal).
    const Vec3 a = glm::normalize(forward_ + r), b = glm::normalize(forward_ - r);
    for (const Vec3& d : {forward_, -forward_, r, -r, a, -a, b, -b}) {
        RaycastHit hit;
        if (!cast(position_, d, hit, h)) continue;
        if (std::abs(glm::dot(hit.normal, up_)) >= min_cos) continue;
        const float gap = glm::dot(position_ - hit.point, hit.normal);
        if (gap < h) position_ += hit.normal * (h - gap);
    }
}

// Sliding along an edge's line, as far as the line goes and no nearer than body height to a
// face across it.
float SurfaceWalker::edge_slide(float sideways) const {
    if (std::abs(sideways) < 1e-7f) return 0.0f;
    const float h = body_height;
    const Vec3 d = edge_.axis * (sideways > 0.0f ? 1.0f : -1.0f);
    float allowed = std::abs(sideways);
    RaycastHit hit;
    if (cast(position_, d, hit, h + allowed)) {
        const float facing = glm::dot(d, hit.normal);
        if (facing < -0.2f) {
            const float gap = glm::dot(position_ - hit.point, hit.normal);
            allowed = std::clamp((gap - h) / -facing, 0.0f, allowed);
        }
    }
    // Both faces must still be there at the new place on the line (an edge ends at a corner).
    const Vec3 pivot = edge_.pivot + d * allowed;
    bool held;
    if (mode_ == Mode::OuterEdge) {
        const Vec3 over = glm::cross(edge_.axis, edge_.from_normal);  // across the rim
        held = cast(pivot - over * (h * 0.3f) + edge_.from_normal * h, -edge_.from_normal, hit, h * 2.0f) &&
               cast(pivot - edge_.from_normal * (h * 0.3f) + edge_.to_normal * h, -edge_.to_normal, hit, h * 2.0f);
    } else {
        held = cast(pivot, -edge_.to_normal, hit, h * 2.0f) && cast(pivot, -edge_.from_normal, hit, h * 2.0f);
    }
    return held ? allowed * (sideways > 0.0f ? 1.0f : -1.0f) : 0.0f;
}

void SurfaceWalker::move_on_edge(const Vec3& move) {
    const Vec3 along_dir = edge_travel_direction();
    const float along = glm::dot(move, along_dir);
    const float sideways = edge_slide(glm::dot(move, edge_.axis));
    edge_.pivot += edge_.axis * sideways;
    // The body swings round the edge on a circle of its own height: a quarter turn costs about
    // one and a half body heights of walking, so corners are taken smoothly, not in one jump.
    const float next = std::clamp(edge_.angle + along / body_height, 0.0f, edge_.total);
    forward_ = glm::angleAxis(next - edge_.angle, edge_.axis) * forward_;
    edge_.angle = next;
    up_ = edge_normal();
    forward_ = tangent_of(forward_, up_, forward_);
    ground_normal_ = up_;
    position_ = mode_ == Mode::InnerEdge ? edge_.pivot : edge_.pivot + up_ * body_height;
    if (edge_.angle >= edge_.total - 1e-5f) {
        up_ = edge_.to_normal;
        forward_ = tangent_of(forward_, up_, forward_);
        ground_normal_ = up_;
        mode_ = Mode::Grounded;  // the centre already sits at body height from the new face
    } else if (edge_.angle <= 1e-5f && along < 0.0f) {
        up_ = edge_.from_normal;
        forward_ = tangent_of(forward_, up_, forward_);
        ground_normal_ = up_;
        mode_ = Mode::Grounded;
    }
}

void SurfaceWalker::fall(float dt) {
    const float h = body_height;
    velocity_ += Vec3(0.0f, -fall_gravity, 0.0f) * dt;
    const Vec3 disp = velocity_ * dt;
    const float len = glm::length(disp);
    // The body rights itself while it falls.
    const Vec3 new_up = glm::normalize(glm::mix(up_, kUp, clamp01(dt * 4.0f)));
    if (glm::length2(new_up) > 0.0f) up_ = new_up;
    forward_ = tangent_of(forward_, up_, forward_);
    if (len < 1e-7f) return;
    RaycastHit hit;
    if (ground_check_ && cast(position_ + up_ * h, -up_, hit, h * 2.2f)) {
        settle_on(hit.point, hit.normal);
        return;
    }
    if (cast(position_, disp / len, hit, len + h)) {
        if (ground_check_ || glm::dot(hit.normal, kUp) > 0.7f) {
            settle_on(hit.point, hit.normal);
            return;
        }
        // Sliding down a wall it may not hold on to.
        velocity_ -= hit.normal * glm::dot(velocity_, hit.normal);
        position_ = hit.point + hit.normal * h;
        return;
    }
    position_ += disp;
}

bool SurfaceWalker::find_foothold(const WalkerLeg& leg, Vec3& out) const {
    const Quat rot = look_rotation(forward_, up_);
    const Vec3 rest = position_ + rot * leg.rest_local;
    const Vec3 origin = position_ + rot * leg.hip_local + up_ * (body_height * 0.5f);
    RaycastHit hit;
    const Vec3 to = rest - origin;
    const float len = glm::length(to);
    if (len > 1e-6f && cast(origin, to / len, hit, len * 1.6f)) {
        out = hit.point;
        return true;
    }
    // The rest point hangs past a rim: look back under the surface for the face below the rim.
    const Vec3 out_dir = tangent_of(rest - position_, up_, forward_);
    const Vec3 o2 = rest + out_dir * (body_height * 0.5f) - up_ * (body_height * 0.3f);
    const Vec3 to2 = (position_ - up_ * (body_height * 1.3f)) - o2;
    const float len2 = glm::length(to2);
    if (len2 > 1e-6f && cast(o2, to2 / len2, hit, len2)) {
        out = hit.point;
        return true;
    }
    out = rest;
    return false;
}

void SurfaceWalker::update_legs(float dt) {
    const Quat rot = look_rotation(forward_, up_);
    bool group_stepping[2] = {false, false};
    for (const WalkerLeg& leg : legs_) {
        if (leg.stepping) group_stepping[leg.group & 1] = true;
    }
    // Quicker steps when running, so the feet keep up with the body.
    const float speed = std::max(last_speed_, 1e-4f);
    const float duration = step_time * std::clamp(walk_speed / speed, 0.45f, 1.0f);
    const float reach = (thigh_length + shin_length) * 0.98f;
    for (WalkerLeg& leg : legs_) {
        const Vec3 hip = position_ + rot * leg.hip_local;
        leg.on_surface = find_foothold(leg, leg.target);
        if (mode_ == Mode::Falling) {
            // Legs hang towards their rest points in the air.
            leg.stepping = false;
            leg.foot = move_towards(leg.foot, leg.target, 2.0f * dt + 1e-4f);
        } else if (!leg.stepping) {
            const bool too_far = glm::distance(leg.foot, leg.target) > step_distance;
            const bool overstretched = glm::distance(leg.foot, hip) > reach;
            if ((too_far || overstretched) && (!group_stepping[1 - (leg.group & 1)] || overstretched)) {
                leg.stepping = true;
                leg.step_progress = 0.0f;
                leg.step_from = leg.foot;
                group_stepping[leg.group & 1] = true;
            }
        }
        if (leg.stepping) {
            leg.step_progress = dt > 0.0f ? std::min(1.0f, leg.step_progress + dt / duration) : leg.step_progress;
            const float t = leg.step_progress;
            leg.foot = glm::mix(leg.step_from, leg.target, smooth01(t)) + up_ * (step_height * std::sin(kPi * t));
            if (t >= 1.0f) {
                leg.foot = leg.target;
                leg.stepping = false;
                ++leg.steps;
            }
        }
        const Vec3 outward = tangent_of(hip - position_, up_, forward_);
        leg.knee = legwalk::solve_two_bone(hip, leg.foot, thigh_length, shin_length, up_ * 1.2f + outward).knee;
    }
}

// Something else moved the object (a web line's pull, a teleport): hold on to the face it was
// moved towards, or the one under the body, from the new place; otherwise fall from there.
void SurfaceWalker::taken_elsewhere() {
    const Vec3 now = transform().position();
    const Vec3 moved = now - written_position_;
    position_ = now;
    const float h = body_height;
    RaycastHit hit;
    const float len = glm::length(moved);
    if (ground_check_ && len > 1e-6f) {
        const Vec3 d = moved / len;
        if (cast(now - d * h, d, hit, h * 3.0f)) {
            settle_on(hit.point, hit.normal);
            return;
        }
    }
    if (cast(now + up_ * h, -up_, hit, h * 3.0f) && (ground_check_ || glm::dot(hit.normal, kUp) > 0.7f)) {
        settle_on(hit.point, hit.normal);
        return;
    }
    mode_ = Mode::Falling;
    velocity_ = Vec3(0.0f);
}

void SurfaceWalker::write_pose() {
    written_position_ = position_;
    transform().set_position(position_);
    transform().set_rotation(look_rotation(forward_, up_));
}

}  // namespace vc
