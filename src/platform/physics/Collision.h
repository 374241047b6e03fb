#pragma once
// What a component is told about a contact (on_collision_enter / on_collision_exit), seen from
// its own side: the other volume, the other body and the first point of contact. Pointers are
// valid during the call only. A ContactPoint is one point of a body's touching as the last step
// left it (PhysicsWorld::contacts).
#include "platform/core/Math.h"

namespace vc {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;       // the other volume
    Rigidbody* rigidbody = nullptr;     // the other volume's body; null for static geometry
    GameObject* game_object = nullptr;  // the other volume's object
    Collider* this_collider = nullptr;  // the receiving side's own volume
    // Velocity of the other body relative to this one as they met (before the impact was resolved).
    Vec3 relative_velocity{0.0f};
    float relative_speed = 0.0f;
    Vec3 point{0.0f};               // first contact point, world space
    Vec3 normal{0.0f, 1.0f, 0.0f};  // first contact normal, pointing from the other volume to this one
};

struct ContactPoint {
    Vec3 point{0.0f};                // on the other volume's surface, world space
    Vec3 normal{0.0f, 1.0f, 0.0f};   // pointing from the other volume to the body
    float separation = 0.0f;         // negative while the two overlap
    Collider* collider = nullptr;    // the other volume
    Rigidbody* rigidbody = nullptr;  // the other volume's body; null for static geometry
};

}  // namespace vc
