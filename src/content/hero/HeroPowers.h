#pragma once
// The hero's powers as the scenes hold them: the football body (tagged "player_football", hidden
// until the hero becomes a ball) with its roll, its sensor and a skin for each outfit at the
// outfit's list position; the four flight thrusters at the hands and feet, hidden until the hero
// flies; wall running on the hero with the head its side rays start from; the eye laser's web
// splash. And the web patch that climbable walls carry for the laser to show.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace hero {
class Player_Tps_Controller;
}

namespace content::hero {

struct HeroValues;

// The texture names of the football skins, one per outfit texture, same order.
std::vector<std::string> football_skin_names(const std::vector<std::string>& outfit_textures);
// Makes those textures (coloured after each outfit as the body's `tint` shows it) and the web
// texture in the scene's library.
void define_power_textures(vc::Scene& scene, const std::vector<std::string>& outfit_textures, const vc::Color& tint);

// Builds everything above for `hero`, whose controller is `c`; after the hero's weapons (the
// thrusters go on the limbs those found).
void build_hero_powers(vc::Scene& scene, vc::GameObject& hero, const HeroValues& values,
                       ::hero::Player_Tps_Controller& c);

// Gives a climbable `wall` a hidden 3 by 3 web patch, `centre` in the wall's own space, facing
// along `outward` (one of the wall's axes), and the WebSpwan that shows it.
void add_web_spawner(vc::Scene& scene, vc::GameObject& wall, const vc::Vec3& centre, const vc::Vec3& outward);

}  // namespace content::hero
