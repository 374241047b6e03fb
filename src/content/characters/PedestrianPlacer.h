#pragma once
// Stands in for the population manager where a scene has none (the sandbox, the scale bench):
// once each character has finished its set-up and switched itself off, as pooled characters do,
// it is placed on its node of its loop and switched on, as the manager does.
#include <vector>

#include "platform/core/Component.h"

namespace vc {
class GameObject;
class Transform;
}  // namespace vc

namespace content::characters {

class PedestrianPlacer : public vc::Component {
public:
    struct Placement {
        vc::GameObject* character = nullptr;
        vc::Transform* path = nullptr;
        int node = 0;
        bool placed = false;
    };
    std::vector<Placement> placements;
    // How far from the camera a character may walk before it sends itself home (shared by all).
    int removal_radius = 80;

    void start() override;
    void update() override;
};

}  // namespace content::characters
