#pragma once
// Small scene operations the story components share.
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace spider {

// Switches an object on or off; a missing designer reference is skipped.
void set_active(vc::Weak<vc::GameObject>& object, bool on);

// Delivers an egg into a box: under the player keeping its local placement, then under the box
// keeping its world placement (the egg lands where the player is and stays with the box).
void deliver(vc::GameObject& egg, vc::GameObject* player, vc::GameObject* box);

// Switches off the egg's own volume, so it no longer sets off pick-ups or drops.
void switch_volume_off(vc::GameObject& egg);

}  // namespace spider
