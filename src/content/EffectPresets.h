#pragma once
// The game's particle effects: blood on a hit, the muzzle flash of a shot, smoke of a damaged
// car, sparks of a bullet on metal, an explosion. Each is a set of emitter settings, given to a
// ParticleSystem when it is made: `obj.add_component<vc::ParticleSystem>(effect_settings(e))`.
#include "platform/render/ParticleSystem.h"

namespace content {

enum class Effect { Blood, MuzzleFlash, Smoke, Sparks, Explosion, Thruster };

vc::ParticleSettings effect_settings(Effect effect);

}  // namespace content
