/*
 * Does nothing in a frame where the spine or the crosshair is missing.
 */
#include "spider/testscript.h"

#include "platform/core/GameObject.h"

namespace spider {

void testscript::update() {
    if (spine && crosshair) spine->transform().look_at(crosshair->transform());
}

}  // namespace spider
