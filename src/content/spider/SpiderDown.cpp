/*
 * Answers the event "spiderDown" once: the first call sets down, disables the controller, halts
 * the walker, rolls the body half a turn about its own z axis and pops up the loss panel; later
 * calls return at once.
 */
#include "content/spider/SpiderDown.h"

#include "platform/core/GameObject.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "spider/SceneSteps.h"
#include "spider/SpiderController.h"

namespace content::spider {

SpiderDown::SpiderDown() {
    bind("spiderDown", &SpiderDown::spiderDown);
}

void SpiderDown::spiderDown() {
    if (down) return;
    down = true;
    if (controller) controller->set_enabled(false);
    if (walker) {
        // The walk command is zeroed before the walker is disabled, so no old speed stays
        // commanded.
        walker->walk(vc::Vec3(0.0f));
        walker->set_enabled(false);
    }
    // On its back, legs up.
    transform().set_rotation(transform().rotation() * vc::euler_degrees({0.0f, 0.0f, 180.0f}));
    ::spider::pop_up(scene(), lost, 0.5f);
}

}  // namespace content::spider
