#pragma once
// The people of the house and their animation controller: a humanoid rig drawn as a figure in
// one outfit colour, standing on its feet at its object's origin, with the states the house's
// story plays by name (walks, attacks, talks, reactions, falls) and twelve idle poses chosen by
// the integer "pose". Walk flags "F_walk" and "M_walk" start the walk from any state.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class Animator;
class AnimatorController;
class GameObject;
class Scene;
class SplineMover;
}  // namespace vc

namespace content::spider {

std::shared_ptr<const vc::AnimatorController> house_person_controller();

struct HousePerson {
    vc::GameObject* root = nullptr;
    vc::Animator* anim = nullptr;
    vc::SplineMover* path = nullptr;  // only when a path was given
};

struct PersonLook {
    vc::Color outfit{0.3f, 0.5f, 0.7f, 1.0f};
    float height = 1.7f;
};

// A person under `parent` at `at` facing `yaw` degrees about the vertical, tagged `tag`. With
// `path` points the person gets a path mover along them (linear legs), switched off until the
// story starts it unless `walking`.
HousePerson build_person(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& at,
                         float yaw, PersonLook look, const std::vector<vc::Vec3>& path = {}, bool walking = false,
                         bool ping_pong = true);

}  // namespace content::spider
