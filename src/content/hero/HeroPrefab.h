#pragma once
// The hero as the scenes hold it: the object tagged "Player" with its controller, motor,
// movement input, body, capsule, animation controller, navigation agent and obstacle and its
// near-miss and seat volumes; the camera rig (rig, pivot, main camera with its shake, aim point
// 70 units ahead); and the HUD pieces the controller uses, bound to its operations by name.
#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace hero {
class Player_Tps_Controller;
}

namespace content::hero {

struct HeroValues;

struct HeroParts {
    vc::GameObject* hero = nullptr;
    ::hero::Player_Tps_Controller* controller = nullptr;
    vc::GameObject* rig = nullptr;
    vc::GameObject* pivot = nullptr;
    vc::GameObject* camera = nullptr;
    vc::GameObject* aim_point = nullptr;
    vc::GameObject* hud = nullptr;
};

// Builds everything at `position` (the hero's feet), facing +Z. Call inside a build scope.
HeroParts build_hero(vc::Scene& scene, const HeroValues& values, const vc::Vec3& position);

}  // namespace content::hero
