#pragma once
// Scripted players for headless runs of the city "first" (--play):
//   "missions"  plays the story from its first uncleared mission until two more are passed: it
//               goes to each marked destination (moving the hero's body there at once), reads
//               every dialogue line and hint to its end before pressing the button, and shoots
//               the mission's fighters with the hero's gun as a player would (equip, aim, fire);
//   "wanted"    shoots people in the street with the hero's gun until the wanted level has three
//               stars, then holds fire while the police come, and waits for the level to clear.
// Both keep a record that the run's summary line prints: balances, missions passed with their
// frame, and the stars every 5 seconds.
#include <string>
#include <vector>

#include "content/missions/MissionUi.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Engine;
class GameObject;
}  // namespace vc
namespace combat {
class EnemySubscribe;
}
namespace hero {
class Player_Tps_Controller;
}
namespace missions {
class Mission_Generic_System;
}

namespace content::missions {

class StoryAutopilot : public vc::Component {
public:
    enum class Mode { Missions, Wanted };
    Mode mode = Mode::Missions;
    MissionUi ui;
    int missions_to_play = 2;

    // The record.
    int balance_before = 0;
    int balance_after = 0;
    std::vector<std::string> passed;  // "name@frame:+reward"
    std::vector<int> stars;           // every 5 s of game time
    int kills = 0;
    int deaths = 0;  // times the hero went down and was revived
    int most_stars = 0;
    int officers_placed = 0;
    int police_fighting_most = 0;  // officers and army men fighting at once
    // Health the hero lost while an officer fighting it was within its shooting distance.
    float hero_health_lost_to_police = 0.0f;
    bool done = false;

    void start() override;
    void update() override;
    void on_disable() override;
    void fixed_update() override;

    // The run's summary words, or empty when no autopilot is in the scene.
    static std::string summary(vc::Engine& engine);

private:
    void play_missions();
    void play_wanted();
    // Aims the camera at the point a share of the error a frame; true when on it.
    bool aim_at(const vc::Vec3& point);
    bool shoot(combat::EnemySubscribe& target);
    void release();
    bool revive();
    void press(const char* button);
    void go_to(vc::GameObject& destination);

    vc::Weak<hero::Player_Tps_Controller> hero_;
    vc::Weak<combat::EnemySubscribe> target_;
    vc::Weak<vc::GameObject> visited_;
    int wait_frames_ = 0;
    int equip_frames_ = 0;
    double next_sample_ = 0.0;
    float health_seen_ = -1.0f;
    int start_cleared_ = 0;
    bool reading_panel_ = false;
    std::vector<const char*> pending_, down_;
    vc::Vec2 mouse_{0.0f};
    double target_since_ = 0.0;
    std::vector<combat::EnemySubscribe*> given_up_;
};

// Which script the next city scene runs ("" for none); the executable sets it for --play.
void set_story_script(const std::string& name);
const std::string& story_script();

}  // namespace content::missions
