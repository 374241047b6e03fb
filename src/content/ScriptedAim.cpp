/*
 * Turns a target into a mouse move by comparing two directions seen from the camera, to the
 * crosshair and to the target, as yaw and pitch. No state is kept, so a caller repeats the step
 * each frame.
 */
#include "content/ScriptedAim.h"

#include <algorithm>
#include <cmath>

#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace content {

namespace {

// Signed yaw (about up) and pitch of a direction, degrees.
float yaw_of(const vc::Vec3& d) {
    return std::atan2(d.x, d.z) * 57.29578f;
}
float pitch_of(const vc::Vec3& d) {
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
}
// Makes the turn go the short way round: yaws of 170 and -170 differ by 340, which becomes -20.
float wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

bool fighter_alive(const combat::EnemySubscribe* c) {
    return c && c->game_object().active_in_hierarchy() && c->health_script && c->health_script->health > 0;
}

vc::Vec3 chest_of(combat::EnemySubscribe& c) {
    if (auto* rig = c.game_object().get_component<vc::HumanoidRig>()) {
        if (vc::Transform* chest = rig->get_bone_transform(vc::HumanBone::Chest)) return chest->position();
    }
    return c.transform().position() + vc::Vec3{0.0f, 1.3f, 0.0f};
}

// The hero's camera and crosshair must both be set.
AimStep aim_step(const hero::Player_Tps_Controller& hero, const vc::Vec3& point) {
    const vc::Vec3 cam = hero.cam->transform().position();
    const vc::Vec3 now = hero.crosshair->transform().position() - cam;
    const vc::Vec3 want = point - cam;
    const float yaw = wrap(yaw_of(want) - yaw_of(now));
    const float pitch = pitch_of(want) - pitch_of(now);
    // An error of 10 degrees moves the mouse by 0.8; from 25 degrees on the move stays at 2.
    return {vc::Vec2{std::clamp(yaw * 0.08f, -2.0f, 2.0f), std::clamp(pitch * 0.08f, -2.0f, 2.0f)},
            std::sqrt(yaw * yaw + pitch * pitch)};
}

}  // namespace content
