/*
 * Moves an object at an even speed along a path by keeping a table that pairs curve parameters
 * with the length travelled up to them. start_move lays out points_ and the table through build
 * and puts the object on the first waypoint. From then on update advances distance_ each frame,
 * and place turns that distance into a position through point_at. Waypoints edited during a move
 * take effect at the next start_move, since update works from the points copied by build.
 */
#include "platform/motion/SplineMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace vc {

namespace {
// Curve samples per leg; enough for even speed on the gentle paths people and pets walk.
constexpr int kSamplesPerLeg = 24;
}  // namespace

SplineMover::SplineMover() {
    bind("StartMove", &SplineMover::start_move);
    bind("Stop", &SplineMover::stop);
    bind("Resume", &SplineMover::resume);
    // Wrapped so that an operation sent without an argument becomes 0 seconds, a pause with no set
    // end.
    bind("Pause", [this](const OpArg& a) { pause(a.empty() ? 0.0f : a.as_float()); });
}

// The whole part of u picks the leg and the fraction the place on it: with four open points, u =
// 2.25 is a quarter of the way from point 2 to point 3.
Vec3 SplineMover::curve_point(float u) const {
    const int n = static_cast<int>(points_.size());
    if (n == 0) return transform().position();
    if (n == 1) return points_[0];
    const int legs = closed_ ? n : n - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(legs));
    // At the very end u equals legs, which would name a leg too many; the minimum keeps the last
    // leg with t = 1.
    int i = std::min(static_cast<int>(std::floor(u)), legs - 1);
    const float t = u - static_cast<float>(i);
    auto at = [&](int k) {
        // The added n brings a negative remainder back into range: with n = 4, k = -1 gives 3.
        if (closed_) return points_[static_cast<std::size_t>(((k % n) + n) % n)];
        // An open path has no neighbour beyond its ends, so the end point stands in for it.
        return points_[static_cast<std::size_t>(std::clamp(k, 0, n - 1))];
    };
    const Vec3 p1 = at(i);
    const Vec3 p2 = at(i + 1);
    if (shape == PathShape::Linear) return p1 + (p2 - p1) * t;
    const Vec3 p0 = at(i - 1);
    const Vec3 p3 = at(i + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so the curve passes through the waypoints themselves.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void SplineMover::build() {
    points_.clear();
    if (GameObject* p = path.get()) {
        for (Transform* c : p->transform().children()) points_.push_back(c->position());
    } else {
        points_ = waypoints;
    }
    // Must be set before the sampling below, because curve_point reads it to wrap or clamp its
    // neighbours.
    closed_ = loop == PathLoop::Loop && points_.size() >= 2;
    sample_u_.clear();
    sample_len_.clear();
    total_ = 0.0f;
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int legs = closed_ ? n : n - 1;
    // Length grows evenly with u on a straight leg, so its two ends are enough.
    const int per_leg = shape == PathShape::Linear ? 1 : kSamplesPerLeg;
    Vec3 prev = curve_point(0.0f);
    sample_u_.push_back(0.0f);
    sample_len_.push_back(0.0f);
    for (int s = 1; s <= legs * per_leg; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(per_leg);
        const Vec3 p = curve_point(u);
        total_ += glm::length(p - prev);
        prev = p;
        sample_u_.push_back(u);
        sample_len_.push_back(total_);
    }
}

// Finds the two samples around d and interpolates the parameter between them. With lengths 0, 2, 5
// at u = 0, 1, 2, d = 3 lies a third into the second span and gives u = 1.33.
Vec3 SplineMover::point_at(float d) const {
    if (sample_len_.size() < 2 || total_ <= 0.0f) return curve_point(0.0f);
    d = std::clamp(d, 0.0f, total_);
    const auto it = std::upper_bound(sample_len_.begin(), sample_len_.end(), d);
    // When d equals total_ the search runs off the end, so the last sample is used. The first
    // length is 0 and d is not below it, so hi is at least 1 and lo stays valid.
    const std::size_t hi =
        std::min<std::size_t>(static_cast<std::size_t>(it - sample_len_.begin()), sample_len_.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = sample_len_[hi] - sample_len_[lo];
    const float k = span > 0.0f ? (d - sample_len_[lo]) / span : 0.0f;
    return curve_point(sample_u_[lo] + (sample_u_[hi] - sample_u_[lo]) * k);
}

int SplineMover::current_waypoint() const {
    if (sample_len_.size() < 2) return 0;
    const auto it = std::upper_bound(sample_len_.begin(), sample_len_.end(), distance_);
    const std::size_t i = static_cast<std::size_t>(it - sample_len_.begin()) - 1;
    const int n = static_cast<int>(points_.size());
    // The end of a closed path has u = n, which the remainder turns back into waypoint 0.
    return static_cast<int>(std::floor(sample_u_[std::min(i, sample_u_.size() - 1)])) % std::max(1, n);
}

void SplineMover::start_move() {
    build();
    distance_ = 0.0f;
    direction_ = 1.0f;
    paused_ = false;
    resume_at_ = -1.0;
    moving_ = !points_.empty();
    if (!moving_) return;
    transform().set_position(point_at(0.0f));
    if (points_.size() == 1) {
        // Nowhere to go: already at the end.
        moving_ = false;
        // moving_ is already false, so a handler that starts a new move is not switched off
        // afterwards.
        if (on_reached_end) on_reached_end();
        if (!reached_end_operation.empty()) game_object().send(reached_end_operation);
    }
}

void SplineMover::stop() {
    moving_ = false;
    paused_ = false;
    resume_at_ = -1.0;
}

void SplineMover::pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    // A later pause replaces the end time of an earlier one.
    resume_at_ = seconds > 0.0f ? time().time() + seconds : -1.0;
}

void SplineMover::resume() {
    paused_ = false;
    resume_at_ = -1.0;
}

void SplineMover::on_enable() {
    if (play_on_enable && !moving_) start_move();
}

void SplineMover::place(float d, float dt) {
    const Vec3 old = transform().position();
    const Vec3 now = point_at(d);
    transform().set_position(now);
    if (facing == PathFacing::None || dt <= 0.0f) return;
    Vec3 dir = now - old;
    if (facing == PathFacing::Yaw) dir.y = 0.0f;
    // A direction this short has no reliable heading, so the old rotation stays; a purely vertical
    // step in Yaw mode ends up here too.
    if (glm::length2(dir) > 1e-10f) transform().set_rotation(look_rotation(glm::normalize(dir), kUp));
}

void SplineMover::update() {
    if (!moving_) return;
    if (paused_) {
        if (resume_at_ < 0.0 || time().time() < resume_at_) return;
        resume();
    }
    const float dt = time().delta_time();
    // A path of zero length must stop here, or the ping-pong loop below would flip d between plus
    // and minus for ever.
    if (dt <= 0.0f || total_ <= 0.0f) return;
    float d = distance_ + direction_ * speed * dt;
    bool reached = false;
    if (loop == PathLoop::PingPong) {
        // Bounce off either end, keeping the distance left over.
        while (d > total_ || d < 0.0f) {
            // Mirrors d at the end it crossed: on a path of 10, 10.5 becomes 9.5 and -0.3 becomes
            // 0.3.
            d = d > total_ ? 2.0f * total_ - d : -d;
            direction_ = -direction_;
            reached = true;
        }
    } else if (closed_) {
        if (d >= total_) {
            d = std::fmod(d, total_);
            reached = true;
        }
    } else if (d >= total_) {
        d = total_;
        reached = true;
        moving_ = false;
    }
    distance_ = d;
    place(d, dt);
    if (reached) {
        // Called once the position and state are stored, so a handler may stop or restart the move
        // and have that stand.
        if (on_reached_end) on_reached_end();
        if (!reached_end_operation.empty()) game_object().send(reached_end_operation);
    }
}

}  // namespace vc
