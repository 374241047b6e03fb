/*
 * Builds an enclosed driving yard out of boxes, then one physics-driven car, then the camera that
 * follows it. One helper makes solid boxes with a separate visual child, the other makes visuals
 * without collision. The car comes before the camera because the chase component is given a
 * pointer to the car's transform, and the wheels are gathered in an array before the controller
 * receives them.
 */
#include "content/GarageScene.h"

#include <algorithm>
#include <string>

#include "foundation/GameLayers.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TouchControls.h"
#include "vehicles/CarCam.h"
#include "vehicles/CarController.h"

namespace content {

namespace {

using namespace foundation::layers;

// The collider sits on an unscaled object and takes the size directly. The scale goes on a mesh
// child instead, so the size is applied once to each and not twice to the collider.
void slab(vc::Scene& scene, const std::string& name, const vc::Vec3& centre, const vc::Vec3& size, int layer,
          const char* texture) {
    vc::GameObject& o = scene.create_object(name);
    o.set_layer(layer);
    if (layer == kBuildings) o.set_tag("Buildings");
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    vc::GameObject& look = scene.create_object(name + "Mesh", &o);
    look.transform().set_local_scale(size);
    auto& mesh = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
    mesh.material.main_texture = texture;
    // One texture repeat per 4 units: the ground, 160 by 1 by 160, gets 40 by 40, and the north
    // wall, 80 by 4 by 1, gets 20 by 1.
    mesh.material.texture_scale = vc::Vec2{size.x / 4.0f, std::max(size.y, size.z) / 4.0f};
}

// Adds no collider, so the parent's collision shape stays as it was. Position and scale are
// relative to the parent, and the object is returned so the caller can still change its mesh or
// rotation.
vc::GameObject& box_look(vc::Scene& scene, const char* name, vc::GameObject& parent, const vc::Vec3& at,
                         const vc::Vec3& size, const vc::Color& color) {
    vc::GameObject& o = scene.create_object(name, &parent);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    o.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color);
    return o;
}

}  // namespace

void build_garage(vc::Scene& scene) {
    vc::Scene::BuildScope scope(scene);
    register_game_layers(scene);
    scene.create_object("Sun").add_component<vc::Light>().transform().set_euler_angles(vc::Vec3{50.0f, 30.0f, 0.0f});
    // A centre half a unit down with a height of 1 puts the top of the ground at y = 0. The walls,
    // 4 high and centred at 2, stand exactly on it.
    slab(scene, "Ground", {0.0f, -0.5f, 0.0f}, {160.0f, 1.0f, 160.0f}, kGround, "asphalt");
    slab(scene, "NorthWall", {0.0f, 2.0f, 60.0f}, {80.0f, 4.0f, 1.0f}, kBuildings, "bricks");
    slab(scene, "SouthWall", {0.0f, 2.0f, -60.0f}, {80.0f, 4.0f, 1.0f}, kBuildings, "bricks");
    slab(scene, "EastWall", {40.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 120.0f}, kBuildings, "bricks");
    slab(scene, "WestWall", {-40.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 120.0f}, kBuildings, "bricks");
    slab(scene, "Pillar", {8.0f, 2.0f, 20.0f}, {4.0f, 4.0f, 4.0f}, kBuildings, "concrete");

    // The car: a body that slides on the ground (its grip is the controller's side force), four
    // wheel visuals, the front ones steering.
    vc::GameObject& car = scene.create_object("GarageCar");
    car.set_layer(kCars);
    car.transform().set_position(vc::Vec3{0.0f, 0.05f, 0.0f});
    auto& body = car.add_component<vc::Rigidbody>();
    body.set_mass(1000.0f);
    body.set_drag(0.6f);
    body.set_angular_drag(4.0f);
    // With rotation about X and Z frozen the body can only turn about its up axis, so it cannot
    // pitch or tip over.
    body.set_constraints(vc::kFreezeRotationX | vc::kFreezeRotationZ);
    auto& volume = car.add_component<vc::BoxCollider>();
    volume.set_size(vc::Vec3{1.8f, 0.9f, 4.2f});
    // The box is 0.9 high around 0.55, so its underside is 0.1 above the car's origin and 0.15
    // above the ground at the start.
    volume.set_center(vc::Vec3{0.0f, 0.55f, 0.0f});
    volume.set_friction(0.02f);
    box_look(scene, "Chassis", car, vc::Vec3{0.0f, 0.6f, 0.0f}, vc::Vec3{1.8f, 0.6f, 4.2f},
             vc::Color{0.9f, 0.45f, 0.1f, 1.0f});
    box_look(scene, "Cabin", car, vc::Vec3{0.0f, 1.15f, -0.3f}, vc::Vec3{1.6f, 0.5f, 2.0f},
             vc::Color{0.35f, 0.5f, 0.6f, 1.0f});
    auto& drive = car.add_component<vehicles::CarController>();
    // The order is left front, left rear, right front, right rear. The assignments after the loop
    // rely on these indices.
    const vc::Vec3 corners[4] = {
        {-0.85f, 0.4f, 1.4f}, {-0.85f, 0.4f, -1.4f}, {0.85f, 0.4f, 1.4f}, {0.85f, 0.4f, -1.4f}};
    vc::Transform* wheels[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Each wheel is an unscaled pivot with the tyre below it, so turning the pivot does not
        // disturb the tyre's own scale and rotation.
        vc::GameObject& w = scene.create_object("Wheel" + std::to_string(i), &car);
        w.transform().set_local_position(corners[i]);
        vc::GameObject& tyre = box_look(scene, "Tyre", w, vc::Vec3{0.0f}, vc::Vec3{0.8f, 0.3f, 0.8f},
                                        vc::Color{0.08f, 0.08f, 0.09f, 1.0f});
        tyre.get_component<vc::MeshRenderer>()->mesh = vc::MeshKind::Cylinder;
        // Turns the cylinder's axis from upright to sideways, along the axle.
        tyre.transform().set_local_euler_angles(vc::Vec3{0.0f, 0.0f, 90.0f});
        wheels[i] = &w.transform();
    }
    drive.frontleftwheel = wheels[0];
    drive.rearleftwheel = wheels[1];
    drive.frontrightwheel = wheels[2];
    drive.rearRightwheel = wheels[3];
    drive.LFWheelTransform = wheels[0];
    drive.RFWheelTransform = wheels[2];

    vc::GameObject& camera = scene.create_object("MainCamera");
    camera.set_tag("MainCamera");
    camera.transform().set_position(vc::Vec3{0.0f, 3.0f, -6.0f});
    camera.add_component<vc::Camera>().field_of_view = 60.0f;
    camera.add_component<vc::AudioListener>();
    auto& chase = camera.add_component<vehicles::CarCam>();
    chase.target = &car.transform();
    chase.distance = 7.0f;
    chase.height = 1.5f;
    chase.Angle = 12.0f;
    // Only the layer of the walls and the pillar is in the mask, which leaves out the ground and
    // the car itself.
    chase.lineOfSightMask = vc::layer_bit(kBuildings);

    // On screen only the stick, which feeds the two axes.
    auto& touch = scene.system<vc::TouchControls>();
    touch.set_group_visible("foot", false);
    touch.set_group_visible("car", false);
    touch.set_visible("Joystick", true);
}

}  // namespace content
