#pragma once
// Ends a cut-scene that no story step ends: `after` seconds after its object comes on, it
// switches `off` off and `on` on (cut-scene cameras, the people in them), then itself.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace content::spider {

class CutSceneEnd : public vc::Component {
public:
    float after = 1.0f;
    std::vector<vc::Weak<vc::GameObject>> off, on;

    CutSceneEnd();
    void on_enable() override;
    void finish();
};

}  // namespace content::spider
