#pragma once
// The hero's fighting parts: the guns of data/hero.json as models in the right hand (each with
// its muzzle, fire and reload sounds), the striking limbs, the melee and shot sounds, the blood,
// muzzle-flash (with its tracer) and car-spark templates, the melee blood, the eye laser's beam
// and the player's fighting controls.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace hero {
class Player_Tps_Controller;
}

namespace content::hero {

struct HeroValues;

void build_hero_weapons(vc::Scene& scene, vc::GameObject& hero, const HeroValues& values,
                        ::hero::Player_Tps_Controller& controller);

}  // namespace content::hero
