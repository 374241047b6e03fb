#pragma once
// Counts the all-enemies-died events; once `count_enemy` deaths are in, 3 seconds later it moves
// the mission on: hides the finished part (`previouslvl`, `crol`), heals the hero to 160 and
// shows the next part (`NewLvl`). Hears the event only while enabled.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}
namespace hero {
class Player_Tps_Controller;
}

namespace missions {

class Delegate_Subscriber_mission_based : public vc::Component {
public:
    int count_enemy = 1;
    vc::GameObject* previouslvl = nullptr;
    vc::GameObject* NewLvl = nullptr;
    vc::GameObject* crol = nullptr;
    hero::Player_Tps_Controller* ps = nullptr;

    Delegate_Subscriber_mission_based();
    void on_enable() override;
    void on_disable() override;

    void enemy_death(int count);
    void complete();
    int deaths() const { return deaths_; }

private:
    int deaths_ = 0;
    int handler_ = 0;
};

}  // namespace missions
