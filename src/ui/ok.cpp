#include "ui/ok.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/Image.h"

namespace ui {

ok::ok() {
    bind("ok_pressed", &ok::ok_pressed);
}

void ok::ok_pressed() {
    if (!circle) return;
    circle->set_fill_amount(circle->fill_amount() + 0.1f);
    // The image clamps the fill at 1, so the tenth press from empty lands on it exactly.
    if (circle->fill_amount() == 1.0f && panel) {
        scene().system<vc::TweenSystem>().shrink(*panel, 0.5f);
    }
}

}  // namespace ui
