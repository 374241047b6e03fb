#pragma once
// A scripted player's fight for headless runs of the sandbox, after the walk of ScriptedInput:
// it feeds the same named buttons and axes as the devices ("Gun1", "Fire", "Reload", "Punch",
// "Mouse X", "Mouse Y", the movement axes). It equips "Pistol", turns the camera onto the
// gangster and shoots it dead, reloads, draws the police officer in with one shot and stands
// until the officer's shots have hurt the hero, then walks up to the nearest fighter and knocks
// it down with a combo. The same run every time.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace combat {
class EnemySubscribe;
}
namespace hero {
class Player_Tps_Controller;
}

namespace content {

class ScriptedFight : public vc::Component {
public:
    enum class Phase { Waiting, Equip, Shoot, Reload, TakeFire, Melee, Done };

    float begin_at = 10.5f;  // seconds of game time: the walk is over
    Phase phase = Phase::Waiting;
    int knockdowns = 0;  // characters the combo left limp
    float health_at_reload = 0.0f;

    void update() override;
    void on_disable() override;

private:
    void aim_at(const vc::Vec3& point, float& error_degrees);
    void walk_towards(const vc::Vec3& point);
    void release();
    combat::EnemySubscribe* nearest_fighter(float within) const;

    vc::Weak<hero::Player_Tps_Controller> hero_;
    vc::Weak<combat::EnemySubscribe> target_;
    float phase_time_ = 0.0f;
    float punch_wait_ = 0.0f;
    int shots_before_ = 0;
};

}  // namespace content
