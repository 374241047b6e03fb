#pragma once
// The city characters' animation controller and rig: locomotion in "Grounded" (driven by
// "Forward"), the get-ups from back and belly with their `GetUp_Event`, the seated pose, the
// melee combos, the hit reactions the hero's blows and shots play, and two upper-body layers for
// holding and aiming guns (silenced while the body is limp).
#include <memory>

namespace vc {
class AnimatorController;
class GameObject;
}  // namespace vc

namespace content::characters {

struct CharacterValues;

// Made from the characters' values (every gun name is an aiming-pose boolean); shared, read-only,
// by every copy of a template.
std::shared_ptr<const vc::AnimatorController> character_controller(const CharacterValues& values);
// Adds the humanoid rig (over the bones under the first child) and the animation controller.
void add_character_animation(vc::GameObject& root, std::shared_ptr<const vc::AnimatorController> controller);

}  // namespace content::characters
