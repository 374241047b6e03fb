#pragma once
// A scripted player for headless runs of the city (--play store): it buys the health upgrade in
// the quick-buy panel, opens the market, picks the pistol's entry in the gun list and presses the
// pistol's damage upgrade (each a button press, refused as a player's would be when the button
// is hidden or unusable),
// and keeps what the hero held before and after, so that the run's summary line shows the
// purchases and, on a second run in the same data folder, that they were kept.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class Engine;
class Scene;
}  // namespace vc

namespace content {

class StoreAutopilot : public vc::Component {
public:
    static inline bool enabled_for_run = false;

    struct Figures {
        int balance = 0;
        int health = 0;        // maximum health
        int health_price = 0;  // price of the next health upgrade
        int pistol_damage = 0;
        int pistol_file_damage = -1;  // -1: no readable file
    };
    Figures before, after;
    std::string failed_at;  // the button that could not be pressed
    bool done = false;

    void update() override;

    // The run's summary words, or empty when no autopilot is in the scene.
    static std::string summary(vc::Engine& engine);

private:
    Figures read() const;
    bool press(const char* button);
    int frame_ = 0;
};

// Adds the autopilot to the scene when the run asked for it.
void add_store_autopilot(vc::Scene& scene);

}  // namespace content
