#pragma once
// A simulated body. Dynamic bodies are moved by the physics world and write their pose back to
// their object after each step; kinematic bodies follow their object's transform each step (so a
// kinematic body parented under a moving object follows it) and push dynamic bodies aside.
// Its shape is the compound of every collision volume on its object and its children, down to
// the next Rigidbody. Values set before the body is live are kept and applied when it joins.
// Setting a value the body already has does nothing (it is not woken). A body that stays nearly
// still for two seconds falls asleep with the bodies it touches or is linked to.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

namespace detail {
struct BodyState;
}

enum class ForceMode {
    Force,           // mass × distance / s², spread over the step
    Acceleration,    // distance / s², spread over the step, mass ignored
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

// Bit flags: frozen axes of motion (world axes).
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);

    // Linear velocity (units/s) and angular velocity (radians/s) in world space.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);
    // Velocity of the body at a world point (includes spin).
    Vec3 point_velocity(const Vec3& world_point) const;

    bool is_kinematic() const { return kinematic_; }
    void set_is_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);

    std::uint32_t constraints() const { return constraints_; }
    void set_constraints(std::uint32_t flags);
    bool freeze_rotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void set_freeze_rotation(bool freeze);

    // Centre of mass in the object's local space. Until set, it is the middle of the volumes.
    Vec3 center_of_mass() const;
    void set_center_of_mass(const Vec3& local);
    void reset_center_of_mass();
    Vec3 world_center_of_mass() const;

    // Velocity damping per second (0 = none).
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_relative_force(const Vec3& local_force, ForceMode mode = ForceMode::Force);
    void add_force_at_position(const Vec3& force, const Vec3& world_point, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre`, full at the centre and falling off linearly to nothing at `radius`
    // (radius 0: full force at any distance), applied at the body's position. A positive
    // `upwards_modifier` lowers the centre that the direction is taken from, lifting the push.
    void add_explosion_force(float force, const Vec3& centre, float radius, float upwards_modifier = 0.0f,
                             ForceMode mode = ForceMode::Force);

    // Pose of the body's object as the physics world has it.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body (and its object) to a pose; a kinematic body gets there during the next step
    // with the matching velocity, so it drives what it meets.
    void move_position(const Vec3& world);
    void move_rotation(const Quat& world);

    bool is_sleeping() const;
    void sleep();
    void wake_up();

    // Swept collision for fast bodies (bullets, speeding cars) so they do not pass through walls.
    bool continuous() const { return continuous_; }
    void set_continuous(bool on);

    void on_enable() override;
    void on_disable() override;

    detail::BodyState& state() const { return *state_; }

private:
    friend struct detail::BodyState;
    void changed();

    std::unique_ptr<detail::BodyState> state_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    std::uint32_t constraints_ = kConstraintsNone;
    bool kinematic_ = false;
    bool use_gravity_ = true;
    bool continuous_ = false;
};

}  // namespace vc
