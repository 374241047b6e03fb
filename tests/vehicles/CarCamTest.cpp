// The chase camera of the self-contained car: 5 units behind the pivot in the open, pulled in to
// a wall 3 units behind it, and never shortened without a mask.
#include <gtest/gtest.h>

#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestSupport.h"
#include "vehicles/CarCam.h"

namespace {

float camera_distance_from_pivot(bool wall, vc::LayerMask mask) {
    vctest::World w("cam", [wall](vc::Scene& s) {
        foundation::layers::register_game_layers(s);
        if (wall) {
            vc::GameObject& o = s.create_object("Wall");
            o.set_layer(foundation::layers::kBuildings);
            o.transform().set_position(vc::Vec3{0.0f, 1.0f, -3.5f});  // front face 3 units behind the pivot
            o.add_component<vc::BoxCollider>().set_size(vc::Vec3{10.0f, 10.0f, 1.0f});
        }
    });
    vc::GameObject& target = w.scene().create_object("car");
    vc::GameObject& cam = w.scene().create_object("camera");
    auto& chase = cam.add_component<vehicles::CarCam>();
    chase.target = &target.transform();
    chase.Angle = 0.0f;
    chase.lineOfSightMask = mask;
    w.run(120);
    const vc::Vec3 pivot = target.transform().position() + vc::Vec3{0.0f, chase.height, 0.0f};
    EXPECT_NEAR(cam.transform().position().x, 0.0f, 1e-3f);
    return vc::distance(cam.transform().position(), pivot);
}

TEST(CarCam, sits_behind_the_pivot_and_pulls_in_before_a_wall) {
    const vc::LayerMask walls = vc::layer_bit(foundation::layers::kBuildings);
    EXPECT_NEAR(camera_distance_from_pivot(false, walls), 5.0f, 1e-3f);
    EXPECT_NEAR(camera_distance_from_pivot(true, walls), 3.0f, 1e-2f);
    EXPECT_NEAR(camera_distance_from_pivot(true, 0), 5.0f, 1e-3f) << "no mask: never shortened";
}

}  // namespace
