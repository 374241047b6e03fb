#pragma once
// A scripted player for headless runs of the sandbox: feeds the input layer as the devices
// would, before the frame that reads it. Stands for a second, walks forward, runs holding "Run",
// then walks on while steering. The same script gives the same run every time.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace content {

class ScriptedInput : public vc::Component {
public:
    struct Step {
        float until = 0.0f;  // seconds of game time since the script began
        float vertical = 0.0f;
        float horizontal = 0.0f;
        bool run = false;
        bool jump = false;  // pressed once, at the start of the step
    };
    std::vector<Step> steps;

    ScriptedInput();
    void update() override;
    void on_disable() override;

    // The step in force at `t` seconds; null once the script is over.
    const Step* step_at(float t) const;

private:
    float elapsed_ = 0.0f;
    const Step* last_ = nullptr;
};

}  // namespace content
