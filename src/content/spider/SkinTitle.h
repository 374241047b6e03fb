#pragma once
// The selection screen's caption under the title: the shown skin's name, and whether it is
// owned or what it costs. Reads the screen's state each frame.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Label;
}
namespace spider {
class SpiderSelection;
}

namespace content::spider {

class SkinTitle : public vc::Component {
public:
    vc::Weak<::spider::SpiderSelection> selection;
    vc::Weak<vc::Label> label;
    void late_update() override;
};

}  // namespace content::spider
