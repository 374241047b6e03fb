#pragma once
// "spider_menu": the spider mode's menu, reached from the selection screen. A spider turning on a
// rug behind two panels: the upper one with the title and the three outside links, the lower one
// with the story (which slides the panels away and loads the house), the night story (a short
// letterboxed cut-scene, then the second story chain) and quitting.
namespace vc {
class Scene;
}

namespace content::spider {

inline constexpr const char* kSpiderMenuScene = "spider_menu";

void build_spider_menu(vc::Scene& scene);

}  // namespace content::spider
