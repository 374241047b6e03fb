#pragma once
// "spider_chain": the second story chain, played in the rooms of the house. Its menu's play button
// restores the furthest of its scenes from their flags: the opening (a night-time cut-scene), the
// guide points through the house to the kitchen, the bedroom cut-scene that ends sadly, and free
// play once the chain is over. Each scene ends by starting the scene again, at the menu.
namespace vc {
class Scene;
}

namespace content::spider {

void build_spider_chain(vc::Scene& scene);

}  // namespace content::spider
