#pragma once
// How the hero's guns and blows and the characters' shots reach a car: through the hit volume
// (tagged "AI_Cars" or "Five_Star", two levels below the car's root) to the car's health. The
// hero's guns and kicks call these; the car's own rules (smoke, explosion) follow on its next frame.
namespace vc {
class GameObject;
}

namespace city {

// A shot on `volume`: the car loses `damage`. When the hero fired (`by_hero`) and the car is left
// with no health, one offence goes to the wanted level. False when the volume is not a car's.
bool shoot_car(vc::GameObject& volume, float damage, bool by_hero);
// The hero's super kick: the car is left at 10 health, so it smokes but does not explode.
bool super_kick_car(vc::GameObject& volume);

}  // namespace city
