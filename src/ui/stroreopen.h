#pragma once
// The gun store's panel in the market: `open_store` shows it, `cross` hides it, and the
// component's own activation hides every feature poster of the store.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace ui {

class stroreopen : public vc::Component {
public:
    std::vector<vc::Weak<vc::GameObject>> guns_poster_features;
    vc::Weak<vc::GameObject> store;  // the store panel

    stroreopen();
    void on_enable() override;
    void open_store();
    void cross();
};

}  // namespace ui
