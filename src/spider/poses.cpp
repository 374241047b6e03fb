/*
 * A pose outside 1 to 12 is redrawn, then written to the assigned animator or, without one, to the
 * object's own.
 */
#include "spider/poses.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace spider {

void poses::awake() {
    // A designer's 12 is kept, while 13 is redrawn.
    if (pose <= 0 || pose > kLastPose) pose = random().range(1, kLastPose);  // 1 to 11
    vc::Animator* a = anim ? anim.get() : game_object().get_component<vc::Animator>();
    if (a) a->set_integer("pose", pose);
}

}  // namespace spider
