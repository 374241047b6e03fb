#pragma once
// The ears of the scene, usually on the main camera. 3D sources fall off with their distance to
// the first live listener and pan by its right-hand side. `volume` scales everything heard.
#include "platform/core/Component.h"

namespace vc {

class AudioListener : public Component {
public:
    float volume = 1.0f;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace vc
