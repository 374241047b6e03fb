#pragma once
// Scene helper: when a body tagged "Player" enters its trigger volume it shows the designer's
// `lastpoint` and `lastpointins` and hides its own object.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
class GameObject;
}  // namespace vc

namespace hero {

class gunPoint : public vc::Component {
public:
    vc::Weak<vc::GameObject> lastpoint;
    vc::Weak<vc::GameObject> lastpointins;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace hero
