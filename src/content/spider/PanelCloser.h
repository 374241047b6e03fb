#pragma once
// A close button's target on a panel that nothing else puts away: "close" shrinks the panel.
#include "platform/core/Component.h"

namespace content::spider {

class PanelCloser : public vc::Component {
public:
    PanelCloser();
    void close();
};

}  // namespace content::spider
