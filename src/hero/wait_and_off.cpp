/*
 * Cancels a pending hide before scheduling the next, so each showing gets its full `off_val`
 * seconds.
 */
#include "hero/wait_and_off.h"

#include "platform/core/GameObject.h"

namespace hero {

wait_and_off::wait_and_off() {
    bind("off", &wait_and_off::off);
}

void wait_and_off::on_enable() {
    cancel_invoke("off");
    invoke("off", off_val);
}

void wait_and_off::off() {
    game_object().set_active(false);
}

}  // namespace hero
