#pragma once
// Moves its object along a path of waypoints at `speed` units per second of game time: through
// the points on a Catmull-Rom curve or along straight legs, once, round a closed loop, or back and
// forth. The waypoints are `waypoints` (world positions) or, when `path` is set, the world
// positions of the path object's children, read when a move starts. A move starts on the first
// waypoint.
//
// Control, also by operation name for data: "StartMove", "Stop", "Pause" (argument: seconds; none
// or 0 pauses until "Resume"), "Resume". Enabling the mover with `play_on_enable` starts a move
// unless one is under way (which then continues); while disabled it holds still.
// Reaching the end of the path (each lap or turn of a looping one) calls `on_reached_end` and
// sends `reached_end_operation` to the mover's object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {

enum class PathShape { CatmullRom, Linear };
enum class PathLoop { None, Loop, PingPong };
enum class PathFacing { None, Yaw, Full };

class SplineMover : public Component {
public:
    SplineMover();

    std::vector<Vec3> waypoints;
    Weak<GameObject> path;
    float speed = 2.0f;
    PathShape shape = PathShape::CatmullRom;
    PathLoop loop = PathLoop::None;
    PathFacing facing = PathFacing::Yaw;
    bool play_on_enable = true;
    std::function<void()> on_reached_end;
    std::string reached_end_operation;

    void start_move();
    void stop();
    // Holds the object where it is; `seconds` > 0 resumes by itself after that much game time.
    void pause(float seconds = 0.0f);
    void resume();

    bool is_moving() const { return moving_; }
    bool is_paused() const { return moving_ && paused_; }
    // Path length and how far along it the object is (for ping-pong: where on the path).
    float length() const { return total_; }
    float distance() const { return distance_; }
    // Index of the last waypoint passed.
    int current_waypoint() const;
    // The point at `d` units along the path (as laid out by the last start_move).
    Vec3 point_at(float d) const;

    void on_enable() override;
    void update() override;

private:
    void build();
    Vec3 curve_point(float u) const;  // u in waypoints: 1.0 is the second waypoint
    void place(float d, float dt);

    std::vector<Vec3> points_;
    std::vector<float> sample_u_;    // curve parameter at each sample
    std::vector<float> sample_len_;  // path length up to each sample
    float total_ = 0.0f;
    float distance_ = 0.0f;
    float direction_ = 1.0f;
    bool closed_ = false;
    bool moving_ = false;
    bool paused_ = false;
    double resume_at_ = -1.0;  // game time of a timed pause's end; negative: none
};

}  // namespace vc
