/*
 * Only a volume tagged "Change" has an effect, so the place of that volume decides when the pose
 * changes.
 */
#include "spider/spiderCut.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

void spiderCut::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Change")) return;
    play(sp, "spNormal");
}

}  // namespace spider
