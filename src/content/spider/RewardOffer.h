#pragma once
// The "watch a video" answer of an offer panel: shows a rewarded video and, once it has played
// to its end, calls the named operation on the target (a controller's addMana, ...).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace content::spider {

class RewardOffer : public vc::Component {
public:
    RewardOffer();
    vc::Weak<vc::Component> target;
    std::string operation;
    void watch();
};

}  // namespace content::spider
