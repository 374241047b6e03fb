#pragma once
// A push button: a press that starts and ends on it while it is usable runs `on_click`.
// Data binds clicks by operation name (UiEvent::add(target, "Name", arg)); code adds handlers.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vc {

class Button : public Selectable {
public:
    UiEvent on_click;

    // Clicks the button from code, as a touch would; does nothing while it is not usable.
    void click();
    void pointer_click() override { click(); }
};

}  // namespace vc
