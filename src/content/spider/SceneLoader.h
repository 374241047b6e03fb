#pragma once
// On the selection screen's loading object: when it is switched on, the named scene loads after
// a short moment (so "Loading" is seen).
#include <string>

#include "platform/core/Component.h"

namespace content::spider {

class SceneLoader : public vc::Component {
public:
    SceneLoader();
    std::string scene_name;
    float delay = 0.3f;
    void on_enable() override;
    void load();
};

}  // namespace content::spider
