#pragma once
// A component the story's scenes carry with no behaviour of its own (kept so those scenes can
// name it).
#include "platform/core/Component.h"

namespace spider {

class NextTherapy : public vc::Component {};

}  // namespace spider
