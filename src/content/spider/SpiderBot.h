#pragma once
// A scripted player for headless runs of the story house: it plays every level to its end through
// the input layer, as the stick would, following waypoints written for each level (round the
// furniture, through the doorways, up onto the tops where eggs lie), and presses the continue and
// tutorial buttons once their panels are up. Each level's steps end on a condition of the scene
// (an egg carried, an egg in its box), so the bot also plays a level restored from the store.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"

namespace vc {
class Button;
class SurfaceWalker;
}  // namespace vc

namespace spider {
class SpiderController;
}

namespace content::spider {

class SpiderBot : public vc::Component {
public:
    // Set by the executable for `--play spider`; the house then gets the bot instead of the short
    // level-1 script.
    static inline bool enabled_for_run = false;

    struct Step {
        vc::Vec3 to;
        // Done once this holds; with none, done on arrival. A step that never holds is the last.
        std::function<bool(vc::Scene&)> done;
    };

    vc::Weak<vc::SurfaceWalker> walker;
    vc::Weak<::spider::SpiderController> controller;
    float reach = 0.25f;
    float press_after = 0.6f;  // seconds a panel is up before its button is pressed

    int levels_finished = 0;  // continue buttons pressed
    std::string level;        // the level root being played
    int step = 0;

    SpiderBot();
    void update() override;
    void on_disable() override;

    static std::vector<Step> steps_for(const std::string& level);

private:
    bool press_when_up(vc::Button* button, bool counts);
    void steer(const vc::Vec3& to);
    void stand();

    std::vector<Step> steps_;
    float panel_time_ = 0.0f;
    vc::Vec3 stuck_at_{0.0f};
    float stuck_for_ = 0.0f;
};

}  // namespace content::spider
