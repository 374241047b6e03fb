/*
 * Thin wrappers over activation, parenting and tweens that skip a missing target, so a story step
 * can run through even when some of its scene references are unset.
 */
#include "spider/StoryHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiElement.h"

namespace spider {

void set_active(vc::Weak<vc::GameObject>& object, bool on) {
    if (object) object->set_active(on);
}

void deliver(vc::GameObject& egg, vc::GameObject* player, vc::GameObject* box) {
    // The order decides the result: swapped, the egg would end up as the player's child. An egg at
    // local (0, 1, 0) under an unrotated, unscaled player at (5, 0, 2) lands at (5, 1, 2), and the
    // box then keeps it there.
    if (player) egg.transform().set_parent(&player->transform(), false);
    if (box) egg.transform().set_parent(&box->transform(), true);
}

void switch_volume_off(vc::GameObject& egg) {
    if (auto* v = egg.get_component<vc::Collider>()) v->set_enabled(false);
}

void switch_on(vc::Weak<vc::Component>& component, bool on) {
    if (component) component->set_enabled(on);
}

void pop_up(vc::Scene& scene, vc::Weak<vc::GameObject>& panel, float seconds) {
    if (panel) scene.system<vc::TweenSystem>().pop_up(*panel, seconds);
}

void shrink(vc::Scene& scene, vc::Weak<vc::GameObject>& panel, float seconds) {
    if (panel) scene.system<vc::TweenSystem>().shrink(*panel, seconds);
}

void slide(vc::Scene& scene, vc::Weak<vc::UiElement>& element, const vc::Vec2& to, float seconds) {
    if (element) scene.system<vc::TweenSystem>().move_anchored(*element, to, seconds);
}

}  // namespace spider
