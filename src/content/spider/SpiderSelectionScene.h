#pragma once
// "SpiderSelection 1": the spider selection screen. A pedestal with the shown skin's spider
// turning on it, the arrows, the balance, the video reward, the buy and play buttons, the two
// curtains of the exit animation and the loading object, which loads the mode's menu "spider_menu".
namespace vc {
class Scene;
}

namespace content::spider {

void build_spider_selection(vc::Scene& scene);

}  // namespace content::spider
