#pragma once
// Keyboard, mouse and on-screen "Fire" for the web line: pressing shoots, letting go stops
// (the same operations the screen's web buttons call).
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {
class WebShooting;
}

namespace content::spider {

class WebTrigger : public vc::Component {
public:
    vc::Weak<::spider::WebShooting> web;
    void update() override;
};

}  // namespace content::spider
