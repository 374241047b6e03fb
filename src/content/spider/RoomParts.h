#pragma once
// The procedural parts the spider's rooms are built from: solid boxes the spider can climb,
// meshes to look at only, and the room textures.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace content::spider {

// A solid box: collision volume and the mesh that shows it.
vc::GameObject& block(vc::Scene& scene, const std::string& name, const vc::Vec3& centre, const vc::Vec3& size,
                      int layer, const char* texture, vc::Vec2 repeat = {1.0f, 1.0f});

// Something to look at only (no volume).
void decor(vc::Scene& scene, const std::string& name, vc::MeshKind kind, const vc::Vec3& at, const vc::Vec3& euler,
           const vc::Vec3& scale, const vc::Color& color, bool unlit = false);

// "spider_floor", "spider_wall", "spider_ceiling", "spider_wood".
void define_room_textures(vc::Scene& scene);

}  // namespace content::spider
