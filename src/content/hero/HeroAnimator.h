#pragma once
// The hero's animation controller: the three grounded states the motor may jump from
// ("Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns"), airborne, crouching and flying,
// driven by "Forward", "Turn", "Jump", "JumpLeg", "OnGround", "Crouch" and "Fly", and the two
// get-up states the ragdoll asks for ("GetUpFromBack", "GetUpFromBelly"). Locomotion
// states carry root motion of `stride_speed` per unit of "Forward"; the motor scales it.
// Melee: the attacks of the three combo sets ("Combo<set>_Attack<n>", started by the trigger
// "Attack" with "ComboSet" naming the set), each calling a swing sound and a hit event, the
// super kick ("SuperKick") and the reactions to the characters' blows. On an upper-body layer
// "Guns": the equip animations ("Equip_Pistols", "Equip_Rifles"), one aimed state per gun named
// after its boolean with its firing loop ("<gun>_Fire" while "Have_Bullets"), the reload
// ("Reloading", whose end fills the clip) and the flinch of a shot ("player_hit_impact").
#include <memory>
#include <string>
#include <vector>

namespace vc {
class AnimatorController;
}

namespace content::hero {

struct HeroValues;

std::shared_ptr<const vc::AnimatorController> hero_animator_controller(const HeroValues& values);
// The attack states of the combo sets, in order.
std::vector<std::string> hero_attack_state_names();
// The market's preview model of the hero: idle, and each combo set played through once with the
// hero's own attack clips and events when its boolean ("Combo1", "Combo2", "Combo3") is raised
// from idle; the last attack returns to idle.
std::shared_ptr<const vc::AnimatorController> hero_preview_animator_controller();

}  // namespace content::hero
