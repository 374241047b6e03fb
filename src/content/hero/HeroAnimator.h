#pragma once
// The hero's animation controller: the three grounded states the motor may jump from
// ("Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns"), airborne, crouching and flying,
// driven by "Forward", "Turn", "Jump", "JumpLeg", "OnGround", "Crouch" and "Fly", and the two
// get-up states the ragdoll asks for ("GetUpFromBack", "GetUpFromBelly"). Locomotion
// states carry root motion of `stride_speed` per unit of "Forward"; the motor scales it.
#include <memory>

namespace vc {
class AnimatorController;
}

namespace content::hero {

struct HeroValues;

std::shared_ptr<const vc::AnimatorController> hero_animator_controller(const HeroValues& values);

}  // namespace content::hero
