#pragma once
// The first scene of the second story chain: 6 seconds in, its cut-scene comes out, the scene is
// marked as seen and this opening object goes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class FirstScene : public vc::Component {
public:
    vc::Weak<vc::GameObject> cut;
    std::string first = "First";  // the text the chain's menu acts on

    FirstScene();
    void awake() override;
    void show();
};

}  // namespace spider
