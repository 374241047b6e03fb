#include "spider/StoryHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace spider {

void set_active(vc::Weak<vc::GameObject>& object, bool on) {
    if (object) object->set_active(on);
}

void deliver(vc::GameObject& egg, vc::GameObject* player, vc::GameObject* box) {
    if (player) egg.transform().set_parent(&player->transform(), false);
    if (box) egg.transform().set_parent(&box->transform(), true);
}

void switch_volume_off(vc::GameObject& egg) {
    if (auto* v = egg.get_component<vc::Collider>()) v->set_enabled(false);
}

}  // namespace spider
