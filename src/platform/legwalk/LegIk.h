#pragma once
// Two-bone inverse kinematics for a walker's legs: where the knee goes so that a thigh of one
// length and a shin of another reach from the hip to the foot, bent towards a pole direction.
// Pure geometry; no scene, no physics.
#include "platform/core/Math.h"

namespace vc::legwalk {

struct TwoBoneSolution {
    Vec3 knee{0.0f};
    Vec3 foot{0.0f};      // the foot as reached: the target, or the nearest point the leg can reach
    bool reached = true;  // false when the target was out of reach (too far or too near)
};

// `pole` says which way the knee bends (for a spider: up and out from the body). A pole along the
// hip-to-foot line is replaced by any direction square to it, so the knee is always defined.
TwoBoneSolution solve_two_bone(const Vec3& hip, const Vec3& target, float upper, float lower, const Vec3& pole);

}  // namespace vc::legwalk
