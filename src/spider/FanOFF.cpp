/*
 * Adds up button presses until the fan stops, then shows the result and lets a delayed wapas() put
 * the view back.
 */
#include "spider/FanOFF.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "spider/SceneSteps.h"
#include "spider/Spinner.h"

namespace spider {

FanOFF::FanOFF() {
    bind("offFan", &FanOFF::offFan);
    bind("wapas", &FanOFF::wapas);
}

void FanOFF::on_trigger_enter(vc::Collider& other) {
    if (other.game_object().compare_tag("Player")) activate(buttonF, true);
}

void FanOFF::offFan() {
    amount += add;
    if (fan) fan->set_fill_amount(amount);
    // Starting at 0 with steps of 0.25, three presses reach 0.75 and return here; the fourth
    // reaches 1 and goes on. The meter is set first, so it shows every press.
    if (amount < 1.0f) return;
    if (rotate) rotate->speed = 0.0f;
    enable(box, false);
    activate(Ffan, true);
    activate(playercam, false);
    pop_up(scene(), msg, 0.5f);
    invoke("wapas", 3.0f);
}

void FanOFF::wapas() {
    activate(buttonF, false);
    activate(Ffan, false);
    activate(playercam, true);
    shrink(scene(), msg, 0.5f);
}

}  // namespace spider
