#pragma once
// A hash of the running game's state: the game time and every object's name, activity,
// position and rotation, bit for bit, so the smallest drift between two runs shows. Headless
// summaries, recordings and replays compare it.
#include <string>

namespace vc {

class Engine;

// 16 hex digits.
std::string state_digest(Engine& engine);

}  // namespace vc
