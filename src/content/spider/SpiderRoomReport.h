#pragma once
// Keeps, for the headless summary, how long the player's spider spent on each kind of surface
// (floor, wall, ceiling, and going round an edge) and in the air, in game time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Engine;
class SurfaceWalker;
}  // namespace vc

namespace content::spider {

class SpiderRoomReport : public vc::Component {
public:
    vc::Weak<vc::SurfaceWalker> walker;
    double floor = 0.0, wall = 0.0, ceiling = 0.0, edge = 0.0, air = 0.0;
    std::string surface = "none";  // where it is now
    std::string order;             // the surfaces in the order first reached, "floor>wall>..."
    bool story = false;            // in the story house: also report the level reached

    static inline vc::Weak<SpiderRoomReport> current;

    void awake() override;
    void update() override;
};

// "spider_floor_s=.. spider_wall_s=.. spider_ceiling_s=.. ...", or empty without a spider room; in
// the story house also "spider_level=N" (the level a restart would play, 6 for free play) and
// "spider_completed=..." (the levels whose complete panel is up now) and "spider_playing=..."
// (the level roots switched on), "spider_cutscene=on|off" (the opening's camera) and, with the
// level bot, "spider_bot_continues=N" (the continue buttons it pressed).
std::string spider_summary(vc::Engine& engine);

}  // namespace content::spider
