/*
 * Ties three touch controls to this object's enabled state through show(), which does nothing when
 * the scene has no touch-control system.
 */
#include "content/spider/ControlsSwitch.h"

#include "platform/core/Scene.h"
#include "platform/render/TouchControls.h"

namespace content::spider {

void ControlsSwitch::on_enable() {
    show(true);
}
void ControlsSwitch::on_disable() {
    show(false);
}

void ControlsSwitch::show(bool on) {
    auto* touch = scene().find_system<vc::TouchControls>();
    if (!touch) return;
    for (const char* name : {"Joystick", "Run", "Fire"}) touch->set_visible(name, on);
}

}  // namespace content::spider
