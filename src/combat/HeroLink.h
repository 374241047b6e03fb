#pragma once
// What the characters need of the hero, in one place: its bodies, its class-wide flags, its
// health, its money notice and its controls, all through the hero's controller
// (Player_Tps_Controller::tps_controller). Without a controller in the scene the hero is the
// object tagged "Player" and its football form the object tagged "player_football".
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Scene;
struct Prefab;
}  // namespace vc

namespace combat::hero_link {

// The hero's normal body (the object tagged "Player"), or null.
vc::GameObject* hero(vc::Scene& scene);
// The body a character fights: the football in football form, the normal body otherwise.
vc::GameObject* hero_target_body(vc::Scene& scene);
bool robot_ball();
bool retrieve_now();
// Sets what the hero's money notice shows next.
void set_how_much_person_can_pay(vc::Scene& scene, int amount);
// Clears the hero's current melee target (a character that died from a blow).
void clear_melee_target();
// Lowers the hero's health; returns what is left.
float player_health_functionality(vc::GameObject& hero, int damage);
// The hero's shared effect pools: blood at `point` (a full pool grows by a copy of `templ`) and
// a muzzle flash at `place`. Without the hero's controller nothing shows.
void blood_from_pool(vc::Scene& scene, const vc::Vec3& point, const vc::Prefab* templ);
void muzzle_flash_from_pool(vc::Scene& scene, vc::GameObject& place);
// Plays a clip on the hero's second sound source (`Fire_Sound_Method2`).
void Fire_Sound_Method2(vc::Scene& scene, const vc::AudioClipRef& clip);
// The hero got up from a fall: driving controls hidden, on-foot controls shown.
void show_on_foot_controls(vc::GameObject& hero);

}  // namespace combat::hero_link
