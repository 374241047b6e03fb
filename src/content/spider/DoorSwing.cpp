/*
 * Starts a tween on enabling that adds a growing yaw to the angles read at that moment, so the
 * swing is relative to the door's pose.
 */
#include "content/spider/DoorSwing.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"

namespace content::spider {

void DoorSwing::on_enable() {
    const vc::Vec3 start = transform().local_euler_angles();
    vc::Transform& t = transform();
    scene().system<vc::TweenSystem>().value(game_object(), 0.0f, open_degrees, seconds, [&t, start](float a) {
        t.set_local_euler_angles(start + vc::Vec3(0.0f, a, 0.0f));
    });
}

}  // namespace content::spider
