#pragma once
// The scripted player of `--play market`: in the city it presses the gameplay screen's Market
// button, then each tab in turn, and a show-reel on the melee tab, a second apart, each press as a
// touch would. It leaves the market open on the guns tab. Its summary tells what the market shows.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class Engine;
}

namespace content::ui {

class MarketAutopilot : public vc::Component {
public:
    static inline bool enabled_for_run = false;
    float first_press_seconds = 1.0f;
    float step_seconds = 1.0f;

    void update() override;
    // "market=open market_tab=guns market_reels=1 market_preview=hero_suit_red"; empty without a market.
    static std::string summary(vc::Engine& engine);

private:
    float clock_ = 0.0f;
    int step_ = 0;
    int reels_ = 0;  // show-reels pressed
};

}  // namespace content::ui
