#pragma once
// A stand-in web patch left in the scene by its designers: it removes its own object at once.
#include "platform/core/Component.h"

namespace spider {

class WebP : public vc::Component {
public:
    void awake() override;
};

}  // namespace spider
