#pragma once
// The hero's skeleton: bones named as the humanoid rig expects them, under one "Rig" object that
// must be the hero's first child (the ragdoll takes its limbs from there). Eleven limbs carry a
// body and a volume each, kinematic and switched off until the hero goes limp, linked by
// ball-and-socket joints so the limp body folds.
namespace vc {
class GameObject;
}

namespace content::hero {

// Builds the rig for a hero `height` units tall. Call before any other child is made.
vc::GameObject& build_hero_rig(vc::GameObject& hero, float height);

}  // namespace content::hero
