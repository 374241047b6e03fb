#pragma once
// The last scene of the second story chain: 10 seconds in its panel comes out, 4 seconds later
// the chain is marked as finished, the closing text shows and the scene starts again (its menu
// then opens free play).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class Last : public vc::Component {
public:
    vc::Weak<vc::GameObject> panel, text;
    std::string fifth = "fifth";  // the text the chain's menu acts on

    Last();
    void awake() override;
    void showPanel();
    void _text();
};

}  // namespace spider
