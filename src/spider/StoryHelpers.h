#pragma once
// Small scene operations the story components share.
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Component;
class GameObject;
class Scene;
class UiElement;
}  // namespace vc

namespace spider {

// Switches an object on or off; a missing designer reference is skipped.
void set_active(vc::Weak<vc::GameObject>& object, bool on);

// Delivers an egg into a box: under the player keeping its local placement, then under the box
// keeping its world placement (the egg lands where the player is and stays with the box).
void deliver(vc::GameObject& egg, vc::GameObject* player, vc::GameObject* box);

// Switches off the egg's own volume, so it no longer sets off pick-ups or drops.
void switch_volume_off(vc::GameObject& egg);

// Switches a component on or off (a volume, a camera, a sound); a missing reference is skipped.
void switch_on(vc::Weak<vc::Component>& component, bool on);

// Pop up: a panel scaled from its current scale to full size over `seconds`; shrink: to nothing.
void pop_up(vc::Scene& scene, vc::Weak<vc::GameObject>& panel, float seconds);
void shrink(vc::Scene& scene, vc::Weak<vc::GameObject>& panel, float seconds);

// Slide: a UI element's anchored position moved to `to` over `seconds`.
void slide(vc::Scene& scene, vc::Weak<vc::UiElement>& element, const vc::Vec2& to, float seconds);

}  // namespace spider
