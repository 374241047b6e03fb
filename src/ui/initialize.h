#pragma once
// Analytics start-up, on the menu: asks the analytics layer to check its dependencies and, when
// that finishes (whatever the result), switches collection on, but only once the player has
// accepted the consent panel ("gdpr" non-empty); menu_manager::gdpr_yes switches it on otherwise.
#include "platform/core/Component.h"

namespace ui {

class initialize : public vc::Component {
public:
    bool dependencies_checked = false;
    void start() override;
};

}  // namespace ui
