#pragma once
// The spiders of the spider mode, built from the wall-walking package: a walker with its legs
// drawn, every skin under it (the SkinChanger shows the chosen one), and for the player its
// trigger volume, camera target, follow camera, controller, pick-up sound and web line.
#include <string>

#include "platform/core/Math.h"

namespace vc {
class Camera;
class GameObject;
class Scene;
class SmoothFollowCamera;
class SurfaceWalker;
class SurfaceWanderer;
}  // namespace vc

namespace spider {
class Glint_Laser;
class SkinChanger;
class SpiderController;
class WebShooting;
}  // namespace spider

namespace content::spider {

struct WalkingSpider {
    vc::GameObject* root = nullptr;
    vc::SurfaceWalker* walker = nullptr;
    ::spider::SkinChanger* skins = nullptr;
};

// A walker with legs, standing at `position` with its up along `up`. With `fixed_skin` < 0 it
// carries every skin and a SkinChanger that shows the stored choice; otherwise only that skin.
WalkingSpider build_walking_spider(vc::Scene& scene, const std::string& name, const vc::Vec3& position,
                                   const vc::Vec3& up, const vc::Vec3& forward, int fixed_skin = -1);

struct PlayerSpider {
    WalkingSpider body;
    ::spider::SpiderController* controller = nullptr;
    ::spider::WebShooting* web = nullptr;
    ::spider::Glint_Laser* beam = nullptr;
    vc::GameObject* web_shooter = nullptr;
    vc::SmoothFollowCamera* follow = nullptr;
    vc::Camera* camera = nullptr;
};

// The player's spider (tagged "Player") with its camera ("PlayerCamera", tagged "MainCamera").
PlayerSpider build_player_spider(vc::Scene& scene, const vc::Vec3& position, const vc::Vec3& up,
                                 const vc::Vec3& forward);

struct WanderingSpider {
    WalkingSpider body;
    vc::SurfaceWanderer* wanderer = nullptr;
    vc::Camera* camera = nullptr;
};

// The package's self-wandering spider with its own camera, both off until handed control.
WanderingSpider build_wandering_spider(vc::Scene& scene, const vc::Vec3& position, const vc::Vec3& up,
                                       const vc::Vec3& forward);

}  // namespace content::spider
