#pragma once
// The scripted player of headless spider_room runs: feeds the input layer as the devices would.
// Stands for a second, walks north across the floor and up the north wall, runs a stretch, and
// walks on over the ceiling. The same script gives the same run every time.
#include <vector>

#include "platform/core/Component.h"

namespace content::spider {

class SpiderScript : public vc::Component {
public:
    struct Step {
        float until = 0.0f;  // seconds of game time since the script began
        float vertical = 0.0f;
        float horizontal = 0.0f;
        bool run = false;
    };
    std::vector<Step> steps;

    SpiderScript();
    void update() override;
    void on_disable() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace content::spider
