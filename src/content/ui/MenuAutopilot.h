#pragma once
// The scripted player of headless menu runs (nobody can click there): once the splash is gone it
// accepts the consent panel when it shows, collects the offer, presses play and chooses the city,
// pressing each button as a touch would, a short moment apart. In the city it presses the
// tutorial's continue buttons and the tips' buttons, and uses each control a marker points at
// (looks, holds Run, jumps, flies and steers, goes through the market to buy the Pistol and out,
// opens the gun panel, takes the Pistol, fires, turns into the football). The executable switches
// it on for headless runs and for --play menu; otherwise the windowed game leaves all to the player.
#include "content/ui/TouchTap.h"
#include "platform/core/Component.h"

namespace content::ui {

class MenuAutopilot : public vc::Component {
public:
    static inline bool enabled_for_run = false;
    float step_seconds = 0.25f;
    float reading_seconds = 1.0f;
    void update() override;
    void on_disable() override;

private:
    bool marker_shown(const char* name);
    void follow_markers();
    // The first call starts a wait of `seconds`; the next one taps the button (down now, lifted
    // on the next frame). True when it tapped.
    bool press_after_reading(const char* button, float seconds);
    TouchTap touch_;
    float wait_ = 0.0f;
    int frame_ = 0;
    bool steering_ = false;
    int step_ = 0;
    bool reading_ = false;
};

}  // namespace content::ui
