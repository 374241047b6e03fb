#pragma once
// "spider_floor": the second, simpler spider rig on a floor with a few boxes: a capsule that walks
// forward only and turns towards the camera's forward (mouse or look area to turn the camera,
// W or the stick forward to walk; back stops it).
namespace vc {
class Scene;
}

namespace content::spider {

void build_capsule_spider_scene(vc::Scene& scene);

}  // namespace content::spider
