#pragma once
// A street-prop zone, on a trigger volume: its loose props (direct children of `dynamic_objects`
// tagged "props") are shown when the hero's "dynamic_obj_player" body comes in; when a body
// leaves, every prop that was knocked loose goes back to its place, unrotated and kinematic, and
// the group is hidden. Which bodies reach the volume is the scene's choice of layers.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Rigidbody;
}  // namespace vc

namespace city {

class visible_invisible_object_script : public vc::Component {
public:
    vc::GameObject* dynamic_objects = nullptr;

    // Scratch.
    vc::GameObject* objects = nullptr;
    vc::Rigidbody* rb = nullptr;

    // Parallel lists, recorded at start-up.
    std::vector<vc::GameObject*> all_child;
    std::vector<vc::Vec3> all_child_tansform;
    std::vector<vc::Rigidbody*> all_childs_rigid;

    void start() override;
    void on_trigger_enter(vc::Collider& other) override;
    void on_trigger_exit(vc::Collider& other) override;
};

}  // namespace city
