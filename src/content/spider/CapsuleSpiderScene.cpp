/*
 * Sets up a small floor with the capsule spider, its fixed look and an orbiting camera. The solids
 * go on the ground layer, which is the one layer in the spider's ground_mask, so a new surface
 * must use solid() or that layer to count as ground. The player tag and layer go on the spider's
 * root, and the body and legs are children that follow it. The spider is made before the camera
 * because the camera takes it as its target.
 */
#include "content/spider/CapsuleSpiderScene.h"

#include <string>

#include "content/spider/OrbitCamera.h"
#include "content/spider/SpiderSkins.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "spider/SpController.h"
#include "spider/SpMovment.h"
#include "spider/Splayer.h"

namespace content::spider {

namespace {

using vc::Vec3;

// The mesh child sits at the parent's origin and alone carries the scale, so the collider's size
// is not multiplied by it.
void solid(vc::Scene& scene, const std::string& name, const Vec3& centre, const Vec3& size, const vc::Color& color) {
    vc::GameObject& o = scene.create_object(name);
    o.set_layer(foundation::layers::kGround);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& mesh = scene.create_object(name + "Mesh", &o);
    mesh.transform().set_local_scale(size);
    mesh.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color).material.main_texture = "grid";
}

}  // namespace

void build_capsule_spider_scene(vc::Scene& scene) {
    foundation::layers::register_game_layers(scene);
    define_skin_textures(scene);
    scene.system<vc::RenderSystem>().fog = false;
    auto& touch = scene.system<vc::TouchControls>();
    for (const char* name : {"Jump", "Fire", "Run", "Fly", "Football", "Car"}) touch.set_visible(name, false);
    vc::GameObject& light = scene.create_object("Light");
    light.transform().set_euler_angles(Vec3(55.0f, 30.0f, 0.0f));
    light.add_component<vc::Light>();

    solid(scene, "Floor", {0.0f, -0.1f, 0.0f}, {12.0f, 0.2f, 12.0f}, {0.7f, 0.66f, 0.6f, 1.0f});
    solid(scene, "BoxA", {1.5f, 0.25f, 2.0f}, {0.8f, 0.5f, 0.8f}, {0.55f, 0.35f, 0.2f, 1.0f});
    solid(scene, "BoxB", {-2.0f, 0.4f, 1.0f}, {0.6f, 0.8f, 1.4f}, {0.3f, 0.4f, 0.6f, 1.0f});
    solid(scene, "WallBack", {0.0f, 0.5f, 6.0f}, {12.0f, 1.0f, 0.2f}, {0.8f, 0.8f, 0.8f, 1.0f});

    vc::GameObject& spider = scene.create_object("CapsuleSpider");
    spider.set_tag(foundation::tags::kPlayer);
    spider.set_layer(foundation::layers::kPlayer);
    spider.transform().set_position(Vec3(0.0f, 0.05f, 0.0f));
    auto& cap = spider.add_component<vc::CapsuleCollider>();
    // The height is twice the radius, so the volume is in effect a ball; its centre at 0.14 puts
    // the lowest point on the object's origin.
    cap.set_radius(0.14f);
    cap.set_height(0.28f);
    cap.set_center(Vec3(0.0f, 0.14f, 0.0f));
    cap.set_is_trigger(true);  // the rig moves itself by sweeps; its volume never blocks its own rays
    spider.add_component<::spider::Splayer>();
    auto& move = spider.add_component<::spider::SpMovment>();
    move.movementSpeed = 0.8f;
    move.rotationSpeed = 3.0f;
    move.ground_mask = vc::layer_bit(foundation::layers::kGround);
    spider.add_component<::spider::SpController>();
    // Its look: the first skin's body, raised to the capsule's middle, and eight fixed legs.
    vc::GameObject& skin = build_skin(scene, spider, skin_looks()[1]);
    skin.transform().set_local_position(Vec3(0.0f, 0.1f, 0.0f));
    for (int i = 0; i < 8; ++i) {
        // Legs 0 to 3 are on the negative x side and 4 to 7 on the positive, at 40, 76, 112 and
        // 148 degrees from straight ahead.
        const float side = i < 4 ? -1.0f : 1.0f;
        const float a = glm::radians(40.0f + 36.0f * static_cast<float>(i % 4));
        vc::GameObject& leg = scene.create_object("Leg", &spider);
        const Vec3 out(side * std::sin(a), 0.0f, std::cos(a));
        leg.transform().set_local_position(out * 0.12f + Vec3(0.0f, 0.06f, 0.0f));
        // The cylinder's long axis is its up axis, so up is turned to the outward way dropped by
        // 0.6, about 31 degrees below level.
        leg.transform().set_local_rotation(
            vc::from_to_rotation(vc::kUp, glm::normalize(out + Vec3(0.0f, -0.6f, 0.0f))));
        leg.transform().set_local_scale(Vec3(0.015f, 0.09f, 0.015f));
        leg.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, vc::Color{0.1f, 0.08f, 0.06f, 1.0f});
    }

    vc::GameObject& cam = scene.create_object("Camera");
    cam.set_tag("MainCamera");
    auto& c = cam.add_component<vc::Camera>();
    // The spider is about 0.28 high, so a near plane at an ordinary distance would cut it away in
    // close views.
    c.near_clip_plane = 0.03f;
    cam.add_component<OrbitCamera>().target.reset(&spider);
}

}  // namespace content::spider
