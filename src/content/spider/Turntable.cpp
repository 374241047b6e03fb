#include "content/spider/Turntable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/legwalk/SurfaceWalker.h"

namespace content::spider {

void Turntable::fixed_update() {
    auto* w = game_object().get_component<vc::SurfaceWalker>();
    if (!w) return;
    // Aim a little further round than one step can turn, so it turns at its own pace.
    const float step = degrees_per_second * time().delta_time();
    const float saved = w->turn_speed;
    w->turn_speed = degrees_per_second;
    w->turn(vc::angle_axis(step * 2.0f, w->up()) * w->forward());
    w->turn_speed = saved;
}

}  // namespace content::spider
