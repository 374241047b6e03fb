#pragma once
// The spider room's screen: stamina and web energy bars, the balance label and money notices,
// the two offers (stamina, web energy) with their video and no-thanks answers, and a line of
// key hints. Binds everything to the player spider's controller and web line.
namespace vc {
class Scene;
}

namespace content::spider {

struct PlayerSpider;

void build_spider_hud(vc::Scene& scene, PlayerSpider& player);

}  // namespace content::spider
