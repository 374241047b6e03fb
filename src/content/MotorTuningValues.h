#pragma once
// Reads a motor's designer values from a data-file object ("motor" in data/hero.json,
// "locomotion" in data/characters.json), each number checked against its range. Keys that are
// missing keep the values already in `tuning`.
#include "foundation/MotorTuning.h"

namespace vc {
class DataNode;
}

namespace content {

void read_motor_tuning(const vc::DataNode& node, foundation::MotorTuning& tuning);

}  // namespace content
