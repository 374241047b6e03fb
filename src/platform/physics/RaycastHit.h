#pragma once
// One hit of a ray or sphere cast.
#include "platform/core/Math.h"

namespace vc {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // along the cast from its origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;     // the volume's body, null for static geometry
    GameObject* game_object = nullptr;  // the volume's own object
    // The body's object when there is a body, otherwise the volume's.
    Transform* transform() const;
};

}  // namespace vc
