#pragma once
// "spider_house": the house of the spider mode's story. Four rooms (kitchen, living room with a
// television, bedroom, hall) with furniture the spider climbs, the level manager with its five
// level roots and free play, the food and the dog of level 1, the eggs and drop boxes of levels
// 2, 3 and 5, the finish volumes of levels 2, 4 and 5, and the level-complete panels. Headless
// runs add the scripted player and report the level reached.
namespace vc {
class Scene;
}

namespace content::spider {

void build_spider_house(vc::Scene& scene);

// The house's rooms, furniture and light alone (the second story chain plays in them too).
void build_house_rooms(vc::Scene& scene);

}  // namespace content::spider
