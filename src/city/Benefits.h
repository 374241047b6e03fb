#pragma once
// Keeps a scene's wanted level at one star from time to time: every 250 seconds, the first time
// 250 seconds after it starts, the level is set to one star (down from more, or up from none).
#include "platform/core/Component.h"

namespace city {

class Benefits : public vc::Component {
public:
    static constexpr float kPeriod = 250.0f;
    Benefits();
    void start() override;
    void one_star();
};

}  // namespace city
