#pragma once
// The spider skins: the selection screen's records (name, price) in display order, each skin's
// look as textures drawn by code, and the meshes of a skin's body under a spider object.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace content::spider {

struct SkinLook {
    std::string name;    // the selection record's Name (its ownership key)
    std::int32_t price;  // dollars; 0 is free
    vc::Color base;      // body colours, also the legs'
    vc::Color mark;
};

// In display order; the first is free.
const std::vector<SkinLook>& skin_looks();

// Draws every skin's texture into the scene's texture library ("spider_skin_<name>").
void define_skin_textures(vc::Scene& scene);
std::string skin_texture(const SkinLook& look);

// A skin object under `spider`: thorax, abdomen with its mark, eyes and fangs.
vc::GameObject& build_skin(vc::Scene& scene, vc::GameObject& spider, const SkinLook& look);

}  // namespace content::spider
