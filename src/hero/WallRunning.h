#pragma once
// Wall running, on the hero: two rays from the head, to the right and to the left, remember on
// which side a wall stands within 3 units (when both do, the left one); while the hero's body
// touches an object tagged "wall" its gravity is off, and each physics step with the key "Space"
// held lifts it and pushes it away from the remembered wall. The hero controller's own wall ray,
// which climbs a wall straight ahead, works independently of this.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
class Rigidbody;
}  // namespace vc

namespace hero {

class WallRunning : public vc::Component {
public:
    static constexpr float kWallReach = 3.0f;  // a wall this near counts

    // Class-wide: the hero touches a "wall".
    static inline bool isWallRunning = false;

    // Designer values.
    float _wallRunUpForce = 0.0f;    // impulse upwards each step while "Space" is held
    float _wallRunPushForce = 0.0f;  // impulse away from the wall each step while "Space" is held
    vc::Weak<vc::GameObject> head;   // where the side rays start; its right is the hero's right

    // Taken at creation.
    vc::Weak<vc::Rigidbody> rb;

    // State.
    bool isRightWall = false;
    bool isLeftWall = false;
    float distanceFromRightWall = 0.0f;
    float distanceFromLeftWall = 0.0f;

    void awake() override;
    void on_disable() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const vc::Collision& collision) override;
    void on_collision_exit(const vc::Collision& collision) override;

    // "wall" volumes the body touches now. Each touch that ends switches the run off and gravity
    // on, even with another wall still touched; the impulses go on while any is touched.
    int walls_touched() const { return walls_touched_; }

private:
    int walls_touched_ = 0;
};

}  // namespace hero
