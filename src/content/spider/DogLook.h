#pragma once
// Moves the dog's legs, head and tail after the state its animation controller plays: a trot
// ("Armature|Walk"), a run ("Armature|Run") and head-down eating ("Armature|Eating").
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
}

namespace content::spider {

class DogLook : public vc::Component {
public:
    vc::Weak<vc::Animator> anim;
    std::vector<vc::Weak<vc::GameObject>> legs;  // front left, front right, back left, back right
    vc::Weak<vc::GameObject> head, tail;

    void update() override;

private:
    float phase_ = 0.0f;
};

}  // namespace content::spider
