#pragma once
// A character's locomotion tuning (designer values of its brain): the character motor's tuning,
// the same type the hero's motor is filled with.
#include "foundation/MotorTuning.h"

namespace combat {

using ThirdPersonChAI = foundation::MotorTuning;

}  // namespace combat
