#pragma once
// A money pick-up that does not wait for ever: 15 seconds after each time it is shown it goes.
#include "platform/core/Component.h"

namespace missions {

class money_spawned_for_player : public vc::Component {
public:
    money_spawned_for_player();
    void on_enable() override;
    void time();
};

}  // namespace missions
