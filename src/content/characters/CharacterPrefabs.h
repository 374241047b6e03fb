#pragma once
// Templates of the city characters, one per kind of data/characters.json ("civilian", "police",
// "army", "gangster", "thug", "driver"): a capsule body on the layer "Enemy" with a navigation
// agent, an audio source, health, ragdoll and brain, and under its first child the humanoid rig
// whose limbs carry the ragdoll's body and volumes (layer "RagdollLayer"). Gun models hang in the
// right hand, hidden, named after their aiming-pose animation booleans.
#include <string>

#include "content/characters/CharacterValues.h"
#include "platform/core/Scene.h"

namespace content::characters {

// The template of one kind; `values` must outlive every copy made from it.
vc::Prefab character_prefab(const CharacterValues& values, const std::string& kind);
// The same from the game's data file.
vc::Prefab character_prefab(const std::string& kind);
// The money pick-up a character drops when it dies.
const vc::Prefab& money_pickup_prefab();

}  // namespace content::characters
