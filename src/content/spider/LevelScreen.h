#pragma once
// On a level root: the screen parts of that level (its signs) show only while the level is on.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace content::spider {

class LevelScreen : public vc::Component {
public:
    vc::Weak<vc::GameObject> screen;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace content::spider
