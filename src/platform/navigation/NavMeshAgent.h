#pragma once
// A navigation agent: walks its object over the scene's navigation surface to a destination,
// steering round other agents and obstacles. It joins the scene's crowd (NavigationWorld) while
// it is enabled on an active object, and leaves it (dropping its path) when switched off.
//
// With `update_position` on, each frame's crowd step moves the object; with it off the game
// moves the object (root motion, a motor fed with desired_velocity()) and the agent follows it
// along the surface. An object on a dynamic body that falls under gravity is moved across the
// surface only: its height is the body's, standing on the ground it walks on. `update_rotation` turns the object
// towards its velocity at `angular_speed`. Designer values are public fields, read every frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavigationWorld;

enum class NavAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;              // top speed, m/s
    float angular_speed = 120.0f;    // degrees per second
    float acceleration = 8.0f;       // m/s^2, also used to brake
    float stopping_distance = 0.0f;  // stops once the remaining distance is within this
    // Size for keeping clear of other agents; walls are kept at the surface's own agent radius
    // (NavBuildSettings), so a wider agent may brush them.
    float radius = 0.4f;
    float height = 1.8f;
    float base_offset = 0.0f;  // the object's pivot above the agent's foot point
    bool update_position = true;
    bool update_rotation = true;
    bool is_stopped = false;  // keeps the path but brakes to a stand
    int area_mask = kNavAllAreas;
    NavAvoidance avoidance = NavAvoidance::High;
    float separation = 2.0f;  // how strongly it keeps clear of neighbours

    // Asks for a path to the nearest surface point to `point` (looked for up to 50 m above or
    // below it). Returns false (and drops the current path) when the agent is not on the surface
    // or no surface point is near `point`.
    // The path is planned on the next crowd step; until then remaining_distance() is the
    // straight-line distance, never 0.
    bool set_destination(const Vec3& point);
    // The destination on the surface; the agent's own position when it has none.
    Vec3 destination() const;
    // Distance along the path to its end; 0 with no path.
    float remaining_distance() const;
    // Velocity the agent wants this frame (path and avoidance), and the velocity it moves at.
    Vec3 desired_velocity() const;
    Vec3 velocity() const;
    bool has_path() const;
    bool path_pending() const { return false; }  // paths are planned within the next step
    NavPathStatus path_status() const;
    bool is_on_nav_mesh() const;
    // Moves the agent (and, with update_position, its object) to the nearest surface point to
    // `position`; the destination is kept. False when no surface point is near.
    bool warp(const Vec3& position);
    // Where the agent is on the surface (with base offset): the object's next position (but for
    // the height of an object that keeps its own).
    Vec3 next_position() const;
    void reset_path();

    void on_enable() override;
    void on_disable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    int crowd_index_ = -1;
    int slot_ = -1;  // place in the world's agent list
    Vec3 destination_{0.0f};
    Vec3 requested_{0.0f};  // the point last asked for, before snapping
    bool has_destination_ = false;
    Vec3 written_position_{0.0f};  // where the last crowd step put the object
    bool written_ = false;
};

}  // namespace vc
