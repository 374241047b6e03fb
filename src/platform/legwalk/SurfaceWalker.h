#pragma once
// A procedural many-legged walker that sticks to any surface: floors, walls and ceilings. It owns
// its body's pose on the surface (the body's up is the surface normal, and "gravity" pulls toward
// the surface it stands on), the crossing of inner edges (floor into wall) and outer edges (over
// the rim of a table), and its legs, which step by inverse kinematics onto whatever the physics
// world offers under them. Callers steer it with walk / run / turn each physics step; the last
// movement command given before the walker's own step is the one used, and it is used once.
//
// Surfaces are found with the scene's PhysicsWorld ray casts (never triggers, only `surface_mask`
// layers). The walker moves its object directly (it is kinematic); a Rigidbody on the same object,
// if any, should be kinematic. The walker never reads input and never draws: WalkerFigure draws
// it, SurfaceWanderer or game code drives it. When something else moves the object (a web
// line's pull), the walker takes the new place at its next step and holds on from there.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace vc {

class PhysicsWorld;

// One leg. Positions are in world space unless named local.
struct WalkerLeg {
    Vec3 hip_local{0.0f};        // where the leg joins the body, in the body's space
    Vec3 rest_local{0.0f};       // where the foot rests on flat ground, in the body's space
    int group = 0;               // legs of one group step together; the two groups take turns
    Vec3 foot{0.0f};             // where the foot is now
    Vec3 knee{0.0f};             // from the inverse kinematics, each step
    Vec3 target{0.0f};           // where the foot would rest now
    Vec3 step_from{0.0f};        // the foot's place when its step began
    float step_progress = 1.0f;  // 0 to 1 while stepping
    bool stepping = false;
    bool on_surface = false;  // the target was found on a surface (not a dangling rest point)
    std::uint32_t steps = 0;  // steps taken so far
};

class SurfaceWalker : public Component {
public:
    enum class Mode { Grounded, InnerEdge, OuterEdge, Falling };

    // Designer values (metres, seconds, degrees).
    float walk_speed = 0.5f;
    float run_speed = 1.2f;
    float turn_speed = 270.0f;  // degrees per second towards the goal forward
    float body_height = 0.1f;   // body centre above the surface
    float leg_reach = 0.22f;    // foot rest points from the body centre, along the surface
    float thigh_length = 0.14f;
    float shin_length = 0.17f;
    float step_distance = 0.07f;  // a foot this far from its rest point steps again
    float step_time = 0.12f;      // one step at walking speed (quicker when running)
    float step_height = 0.045f;
    float fall_gravity = 9.81f;       // world gravity while not holding on
    float max_surface_angle = 35.0f;  // a face turned further than this from the body's is a new surface
    LayerMask surface_mask = kDefaultRaycastLayers;
    int leg_count = 8;  // read when the legs are laid out (awake)

    // Movement commands for the next step. `direction` is along the surface (it is projected onto
    // it), its length scales the speed and is clamped to 1; zero stands still.
    void walk(const Vec3& direction);
    void run(const Vec3& direction);
    // Turns the body now towards `goal_forward` (projected onto the surface), at most turn_speed
    // times the frame time; zero leaves it.
    void turn(const Vec3& goal_forward);
    // The ground check: on, the walker holds on to any surface it touches; off, it lets go of walls
    // and ceilings and falls under world gravity, and walks only on floors it lands on.
    void set_ground_check(bool on) { ground_check_ = on; }
    bool ground_check() const { return ground_check_; }

    // The normal of the surface under the body (the last one found), and the body's axes.
    Vec3 ground_normal() const { return ground_normal_; }
    Vec3 up() const { return up_; }
    Vec3 forward() const { return forward_; }
    Vec3 right() const { return glm::cross(up_, forward_); }
    Mode mode() const { return mode_; }
    bool holding_on() const { return mode_ != Mode::Falling; }
    // Speed of the last step's movement command (0 standing, walk_speed or run_speed at full stick).
    float commanded_speed() const { return last_speed_; }

    const std::vector<WalkerLeg>& legs() const { return legs_; }

    // Places the walker on the surface nearest below `up` from `position` (or lets it fall).
    void place(const Vec3& position, const Vec3& up, const Vec3& forward);

    // One step of `dt` seconds: movement, surface changes, legs, then the object's pose.
    void step(float dt);

    // Lays the legs out from leg_count and the sizes, once (awake does it; figures may ask first).
    void prepare();

    void awake() override { prepare(); }
    // Settles on the surface under it at the first frame, once every volume of the scene is in.
    void start() override;
    void fixed_update() override;

private:
    struct Edge {
        Vec3 from_normal{0.0f}, to_normal{0.0f};
        Vec3 axis{1.0f, 0.0f, 0.0f};
        Vec3 pivot{0.0f};    // inner: the body centre; outer: a point on the rim
        float total = 0.0f;  // radians
        float angle = 0.0f;
    };

    PhysicsWorld& physics() const;
    // A ray against the surfaces, with a box face's own normal at its edges.
    bool cast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float length) const;
    bool cast_sphere(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float length) const;
    void layout_legs();
    void command(const Vec3& direction, float speed);
    void move_grounded(const Vec3& move, float dt, int slides = 0);
    void move_on_edge(const Vec3& move);
    void fall(float dt);
    void begin_edge(Mode mode, const Vec3& pivot, const Vec3& to_normal, float travel);
    Vec3 edge_normal() const;
    Vec3 edge_travel_direction() const;
    void settle_on(const Vec3& point, const Vec3& normal);
    void update_legs(float dt);
    bool find_foothold(const WalkerLeg& leg, Vec3& out) const;
    void write_pose();
    void taken_elsewhere();
    void keep_clear();
    float edge_slide(float sideways) const;
    void turn_by(float max_degrees, const Vec3& goal);

    std::vector<WalkerLeg> legs_;
    Vec3 position_{0.0f};
    Vec3 written_position_{0.0f};  // where write_pose last put the object
    Vec3 up_{kUp};
    Vec3 forward_{kForward};
    Vec3 ground_normal_{kUp};
    Vec3 velocity_{0.0f};  // while falling
    Vec3 command_dir_{0.0f};
    float command_speed_ = 0.0f;
    float last_speed_ = 0.0f;
    Mode mode_ = Mode::Falling;
    Edge edge_;
    bool ground_check_ = true;
    bool placed_ = false;
    mutable PhysicsWorld* physics_ = nullptr;  // the scene's, found at first use
};

}  // namespace vc
