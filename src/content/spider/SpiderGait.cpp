#include "content/spider/SpiderGait.h"

#include "platform/animation/Animator.h"
#include "platform/legwalk/SurfaceWalker.h"

namespace content::spider {

// Copies the commanded speed, not a measured one, and skips while either link is empty.
void SpiderGait::update() {
    if (anim && walker) anim->set_float("Speed", walker->commanded_speed());
}

}  // namespace content::spider
