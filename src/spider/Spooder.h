#pragma once
// The player spider's story triggers. So far the food row of level 1: touching the food (a body
// tagged "DFood") hides the guide arrow, brings out the eggs, shows the waiting-for-the-dog
// panel and calls the dog 2 seconds later.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
}

namespace spider {

class Spooder : public vc::Component {
public:
    vc::Weak<vc::GameObject> waitingDog, arrow, eggs, dog;

    Spooder();
    void on_trigger_enter(vc::Collider& other) override;
    void dogcome();
};

}  // namespace spider
