#pragma once
// The scripted player of headless menu runs (nobody can click there): once the splash is gone it
// accepts the consent panel when it shows, collects the offer, presses play and chooses the city,
// pressing each button as a touch would, a short moment apart. In the city it presses the
// tutorial's continue buttons and holds Run while the run marker shows. The executable switches it on for
// headless runs; the windowed game leaves the menu to the player.
#include "platform/core/Component.h"

namespace content::ui {

class MenuAutopilot : public vc::Component {
public:
    static inline bool enabled_for_run = false;
    float step_seconds = 0.25f;
    float reading_seconds = 1.0f;
    void update() override;

private:
    float wait_ = 0.0f;
    int step_ = 0;
    bool reading_ = false;
};

}  // namespace content::ui
