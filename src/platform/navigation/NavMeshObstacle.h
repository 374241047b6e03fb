#pragma once
// A navigation obstacle on its object: agents go round it while it is enabled on an active
// object. A carving obstacle cuts its shape (grown by the agent radius) out of the surface, so
// paths go round it; with `carve_only_stationary` it carves only after standing still for
// `carving_time_to_stationary` seconds and stops carving once it moves by more than
// `carving_move_threshold`. While it does not carve (or while it moves), agents steer round it
// as round another agent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class NavigationWorld;

enum class NavObstacleShape { Box, Capsule };

class NavMeshObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    Vec3 center{0.0f};    // in the object's space
    Vec3 size{1.0f};      // box size, scaled by the object
    float radius = 0.5f;  // capsule
    float height = 2.0f;  // capsule
    bool carving = false;
    bool carve_only_stationary = true;
    float carving_move_threshold = 0.1f;
    float carving_time_to_stationary = 0.5f;

    bool is_carving_now() const { return carve_ref_ != 0; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    unsigned int carve_ref_ = 0;  // tile cache obstacle while carving
    int proxy_index_ = -1;        // crowd agent standing in for it while it does not carve
    Vec3 carved_position_{0.0f};
    float carved_yaw_ = 0.0f;
    Vec3 last_position_{0.0f};
    float still_time_ = 0.0f;
    Vec3 proxy_last_{0.0f};
    bool seen_ = false;
};

}  // namespace vc
