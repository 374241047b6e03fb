/*
 * Makes the objects that room builders place by world position. Solid boxes are returned so the
 * caller can add to them, while decorations are made and left to the scene. The textures are
 * registered by name in the render system's library, and a box's material refers to them by that
 * same name.
 */
#include "content/spider/RoomParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSystem.h"

namespace content::spider {

using vc::Vec3;

vc::GameObject& block(vc::Scene& scene, const std::string& name, const Vec3& centre, const Vec3& size, int layer,
                      const char* texture, vc::Vec2 repeat) {
    vc::GameObject& o = scene.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look = scene.create_object(name + "Mesh", &o);
    // The size goes on a child mesh, not on the returned object. The collider's size is therefore
    // not scaled a second time, and whatever a caller parents to the box keeps its own
    // proportions.
    look.transform().set_local_scale(size);
    auto& mesh = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
    mesh.material.main_texture = texture;
    mesh.material.texture_scale = repeat;
    return o;
}

void decor(vc::Scene& scene, const std::string& name, vc::MeshKind kind, const Vec3& at, const Vec3& euler,
           const Vec3& scale, const vc::Color& color, bool unlit) {
    // There is no parent and no collider here, so the object sits at the top of the scene and
    // nothing can stand on it or bump into it.
    vc::GameObject& o = scene.create_object(name);
    o.transform().set_position(at);
    o.transform().set_euler_angles(euler);
    o.transform().set_local_scale(scale);
    auto& m = o.add_component<vc::MeshRenderer>(kind, color);
    m.material.unlit = unlit;
}

void define_room_textures(vc::Scene& scene) {
    vc::TextureLibrary& lib = scene.system<vc::RenderSystem>().textures();
    lib.define("spider_floor", vc::TexturePattern::Stripes, vc::Color{0.55f, 0.36f, 0.2f, 1.0f},
               vc::Color{0.47f, 0.3f, 0.16f, 1.0f});
    lib.define("spider_wall", vc::TexturePattern::Dots, vc::Color{0.86f, 0.8f, 0.68f, 1.0f},
               vc::Color{0.74f, 0.66f, 0.55f, 1.0f});
    lib.define("spider_ceiling", vc::TexturePattern::Grid, vc::Color{0.95f, 0.95f, 0.93f, 1.0f},
               vc::Color{0.82f, 0.82f, 0.8f, 1.0f});
    lib.define("spider_wood", vc::TexturePattern::Noise, vc::Color{0.42f, 0.26f, 0.14f, 1.0f},
               vc::Color{0.3f, 0.18f, 0.1f, 1.0f});
}

}  // namespace content::spider
