/*
 * Touches and code clicks share one path, which checks usability first.
 */
#include "platform/ui/Button.h"

namespace vc {

void Button::click() {
    if (!usable()) return;
    on_click.invoke();
}

}  // namespace vc
