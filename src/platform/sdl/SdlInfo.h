#pragma once
// Which SDL the windowed back end runs on (for the log and bug reports).
#include <string>

namespace vc::sdl {
std::string linked_version();
}
