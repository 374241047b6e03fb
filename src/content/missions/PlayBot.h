#pragma once
// The play-through bot of `--play bot`: it plays the city's story from the first uncleared
// mission to the end of the chain as a player would, acting only through the input layer: the
// stick axes relative to the camera, the look axes, the hero's buttons (run, fire, reload, guns,
// punch, car, race, brake, left, right) and touches on the on-screen buttons at their places.
// It reads the game to decide (the marked destination, the mission's fighters, the cars, which
// button is on screen, the navigation path). It walks along navigation paths, takes a parked car
// when the destination is far or the mission asks for one and drives it with the car controls,
// fights with the gun and with punches up close, and buys one gun upgrade through the market.
// The menu and the tutorial before it are played by the menu's scripted player.
//
// Progress is: the mission, its step or its destination changing, the distance to the
// destination shrinking, a fighter losing health, a car reaching the lot. Sixty seconds of game
// time without any of it is a soft-lock: the run ends with `bot=stuck reason=...` and exit code 1.
// The record survives the scene reloads a player's actions cause (the market's exit).
#include <string>
#include <vector>

#include "content/city/StreetGrid.h"
#include "content/missions/MissionUi.h"
#include "content/ui/TouchTap.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Engine;
class GameObject;
}  // namespace vc
namespace city {
class main_car_ai_script;
}
namespace combat {
class EnemySubscribe;
}
namespace hero {
class Player_Tps_Controller;
}
namespace missions {
class Car_Trigger_stay_mission_based;
}

namespace content::missions {

class PlayBot : public vc::Component {
public:
    MissionUi ui;

    // What the run has done so far; kept across scene loads, cleared at a new run.
    struct Record {
        bool started = false;
        double clock = 0.0;  // game seconds the bot has played (unscaled, across scenes)
        int balance_start = 0;
        int balance = 0;
        std::vector<std::string> missions;  // "name:seconds"
        int cleared_counted = -1;           // missions of the chain cleared, as last counted
        double mission_started = -1.0;
        int upgrade_step = 0;  // presses of the upgrade made so far
        bool upgrade_bought = false;
        int pistol_damage_before = 0, pistol_damage_after = 0;
        int shots = 0, punches = 0, cars_taken = 0, cars_delivered = 0, revives = 0;
        double last_progress = 0.0;
        std::string doing = "starting";
        bool done = false;
        std::string stuck;  // the reason, once stuck
    };
    static Record& record();
    static void reset_record();
    // Seconds of game time without progress that count as a soft-lock.
    static constexpr double kStuckSeconds = 60.0;
    // Whether the run ends (the engine quits) once the chain is over or the bot is stuck.
    static inline bool quit_when_over = true;

    void start() override;
    void update() override;
    void on_disable() override;

    // "bot=done missions=01_The_Courier:41.2,... balance=80000>86300 ..."; empty without a bot run.
    static std::string summary(vc::Engine& engine);
    // The process's exit code for the run: 1 once stuck.
    static int exit_code();

private:
    struct Controls {
        float h = 0.0f, v = 0.0f;
        vc::Vec2 look{0.0f};
        bool run = false, fire = false, race = false, brake = false, left = false, right = false;
    };
    void play(Controls& c);
    bool panels();
    bool buy_upgrade();
    bool fight(Controls& c);
    bool steal_cars_for_the_lot(Controls& c);
    void count_lot();
    bool take_the_mission_car(Controls& c);
    void go_to(const vc::Vec3& place, Controls& c, bool may_drive);
    void walk_to(const vc::Vec3& place, Controls& c, float arrive = 0.8f);
    void drive_to(const vc::Vec3& place, Controls& c, float arrive);
    void follow_path(const vc::Vec3& me, const vc::Vec3& place, double max_age, float reach, bool on_streets);
    bool board(::city::main_car_ai_script& car, Controls& c, bool this_one);
    bool seated() const;
    void leave_car();
    ::city::main_car_ai_script* car_near(const vc::Vec3& place, float radius) const;
    void press(const char* button);
    // A touch on the named on-screen button at its place: down this frame, up the next.
    bool tap(const char* name);
    void apply(const Controls& c);
    void progress(const std::string& what);
    void watch_progress();
    void stuck(const std::string& reason);

    vc::Weak<hero::Player_Tps_Controller> hero_;
    ::content::city::StreetGrid streets_;  // cars keep to them; people take the navigation paths
    vc::Vec3 path_goal_{1e9f};
    std::vector<vc::Vec3> path_;
    std::size_t corner_ = 0;
    double path_age_ = 0.0;
    std::vector<const char*> presses_, held_presses_;
    ::content::ui::TouchTap finger_;
    float wait_ = 0.0f;
    bool reading_ = false;
    // Progress markers.
    std::string stage_;
    float best_distance_ = 1e9f;
    float fighter_health_ = -1.0f;
    double hurt_at_ = 0.0;  // when a blow or a shot last hurt the fighter
    int lot_count_ = -1;
    vc::Weak<::missions::Car_Trigger_stay_mission_based> lot_;
    // Driving.
    double slow_since_ = -1.0;
    vc::Vec3 slow_from_{0.0f};
    double reverse_until_ = -1.0;
    bool was_seated_ = false;
    vc::Weak<::city::main_car_ai_script> car_;
    int lot_slot_ = 0;
    vc::Weak<::city::main_car_ai_script> stand_in_;  // a car of any make taken for the lot
    bool leaving_ = false;
    double car_for_goal_checked_ = -100.0;
    double next_press_ = 0.0;
    double back_off_until_ = -1.0;
    double blocked_check_ = 0.0, side_step_until_ = -1.0;
    vc::Vec3 blocked_at_{0.0f};
    float side_ = 1.0f;
    int blocked_tries_ = 0;
    int shots_seen_ = 0;
    bool counted_ = false;  // the car the hero sits in is counted
};

}  // namespace content::missions
