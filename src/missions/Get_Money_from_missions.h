#pragma once
// Mission money: when the hero walks in, `money` dollars go into the balance, the cash label
// shows the new balance and the pick-up goes away.
#include "platform/core/Component.h"

namespace missions {

class Get_Money_from_missions : public vc::Component {
public:
    int money = 0;
    void on_trigger_enter(vc::Collider& other) override;
};

}  // namespace missions
