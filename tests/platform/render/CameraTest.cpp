/*
 * Checks the camera's mapping between world points, screen points and rays, its culling tests and
 * the choice of the main camera. The fixture places cameras by position and Euler angles, and a
 * case that works out pixel values first sets the screen size on the scene's render system.
 * Expected numbers come from simple geometry, such as a 90 degree view or a camera looking
 * straight down, so they can be checked by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestSupport.h"

namespace {

struct CameraFixture : ::testing::Test {
    vctest::World world;
    vc::Camera& add_camera(const std::string& name, const vc::Vec3& pos, const vc::Vec3& euler) {
        vc::GameObject& o = world.scene().create_object(name);
        o.transform().set_position(pos);
        o.transform().set_euler_angles(euler);
        return o.add_component<vc::Camera>();
    }
};

TEST_F(CameraFixture, ProjectionRoundTripsThroughScreenPoints) {
    vc::Camera& cam = add_camera("cam", {3.0f, 2.0f, -5.0f}, {15.0f, 30.0f, 0.0f});
    cam.field_of_view = 50.0f;
    const vc::Vec3 points[] = {{3, 2, 10}, {8, 4, 20}, {0, 0, 0}, {-2, 7, 40}};
    for (const vc::Vec3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const vc::Vec3 s = cam.world_to_screen_point(p);
        const vc::Vec3 back = cam.screen_to_world_point(s);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        // The picking ray through the same pixel passes through the point.
        const vc::Ray ray = cam.screen_point_to_ray(vc::Vec2(s));
        // The dot product is the distance along the ray only because the direction has unit
        // length. The nearest point on the ray must then coincide with the original point,
        // whatever its depth.
        const float along = vc::dot(p - ray.origin, ray.direction);
        EXPECT_LT(vc::distance(ray.get_point(along), p), 1e-3f);
    }
}

TEST_F(CameraFixture, ScreenPointsAreFromBottomLeftWithDepthInFront) {
    vc::Camera& cam = add_camera("cam", {0, 0, 0}, {0, 0, 0});
    cam.field_of_view = 90.0f;  // at depth 10, the top edge is 10 up
    world.scene().system<vc::RenderSystem>().screen_width = 640;
    world.scene().system<vc::RenderSystem>().screen_height = 360;
    const vc::Vec3 centre = cam.world_to_screen_point({0, 0, 10});
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 180.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // At 90 degrees the half height equals the depth, 10, and the half width is that times the
    // aspect ratio, about 17.8. This is the exact top right corner of the view.
    const vc::Vec3 top_right = cam.world_to_screen_point({10.0f * 640.0f / 360.0f, 10, 10});
    EXPECT_NEAR(top_right.x, 640.0f, 1e-2f);
    EXPECT_NEAR(top_right.y, 360.0f, 1e-2f);
    // A point behind the camera is told by its negative depth, so look at z before using x and y.
    EXPECT_LT(cam.world_to_screen_point({0, 0, -4}).z, 0.0f);
    // The aim point of a rig: the screen centre at 70 units lies straight ahead.
    const vc::Vec3 aim = cam.screen_to_world_point({320, 180, 70});
    EXPECT_NEAR(vc::distance(aim, vc::Vec3(0, 0, 70)), 0.0f, 1e-3f);
}

TEST_F(CameraFixture, FrustumTestKeepsBoxesInViewAndRejectsOthers) {
    vc::Camera& cam = add_camera("cam", {0, 1, 0}, {0, 90, 0});  // looking along +X
    cam.field_of_view = 60.0f;
    cam.far_clip_plane = 100.0f;
    struct Case {
        const char* what;
        vc::Bounds box;
        bool visible;
    };
    // The camera looks along x from 0, so x is depth, and a box at 120 lies past the clip plane at
    // 100. A box only partly in view, or one around the camera itself, still counts as visible.
    const Case cases[] = {
        {"ahead", {{9, 0, -1}, {11, 2, 1}}, true},
        {"behind", {{-11, 0, -1}, {-9, 2, 1}}, false},
        {"beyond far clip", {{120, 0, -1}, {122, 2, 1}}, false},
        {"far off to the side", {{9, 0, 40}, {11, 2, 42}}, false},
        {"straddling the left edge", {{9, 0, 3}, {11, 2, 12}}, true},
        {"around the camera", {{-1, 0, -1}, {1, 2, 1}}, true},
        {"above the view", {{9, 30, -1}, {11, 32, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cam.in_view(c.box), c.visible);
    }
}

TEST_F(CameraFixture, CornerAndOrthographicCamerasProjectIntoTheirOwnRect) {
    world.scene().system<vc::RenderSystem>().screen_width = 1000;
    world.scene().system<vc::RenderSystem>().screen_height = 500;
    vc::Camera& map = add_camera("map", {10, 50, 20}, {90, 0, 0});  // looking straight down
    map.orthographic = true;
    map.orthographic_size = 20.0f;
    // In fractions of the screen: the left edge is at 0.75 × 1000 = 750 and the bottom at 0.5 ×
    // 500 = 250. The area is 250 by 250 pixels, so its middle is (875, 375).
    map.rect = {0.75f, 0.5f, 0.25f, 0.5f};
    EXPECT_EQ(map.pixel_width(), 250);
    EXPECT_EQ(map.pixel_height(), 250);
    // The point below the camera lands in the middle of its corner; size does not shrink with distance.
    const vc::Vec3 below = map.world_to_screen_point({10, 0, 20});
    EXPECT_NEAR(below.x, 875.0f, 1e-2f);
    EXPECT_NEAR(below.y, 375.0f, 1e-2f);
    EXPECT_NEAR(below.z, 50.0f, 1e-3f);
    const vc::Vec3 ahead = map.world_to_screen_point({10, 0, 40});  // 20 units north: the top edge
    EXPECT_NEAR(ahead.y, 500.0f, 1e-2f);
    // The same spot 30 units higher gives the same y, since depth does not enter an orthographic
    // projection.
    EXPECT_NEAR(map.world_to_screen_point({10, 30, 40}).y, 500.0f, 1e-2f);
    for (const vc::Vec3& p : {vc::Vec3(3, 0, 25), vc::Vec3(18, 5, 12)}) {
        const vc::Vec3 back = map.screen_to_world_point(map.world_to_screen_point(p));
        EXPECT_LT(vc::distance(back, p), 1e-3f);
        const vc::Ray ray = map.screen_point_to_ray(vc::Vec2(map.world_to_screen_point(p)));
        EXPECT_LT(vc::distance(ray.direction, vc::Vec3(0, -1, 0)), 1e-4f);
        EXPECT_LT(vc::distance(ray.get_point(vc::dot(p - ray.origin, ray.direction)), p), 1e-3f);
    }
    EXPECT_TRUE(map.in_view({{5, 0, 15}, {6, 1, 16}}));
    EXPECT_FALSE(map.in_view({{50, 0, 15}, {51, 1, 16}}));
    // Layers: a map may see only its markers.
    map.culling_mask = 1u << 20;
    EXPECT_TRUE(map.sees_layer(20));
    EXPECT_FALSE(map.sees_layer(0));
    // Layer 40 lies past the last bit of a 32-bit mask, where an unchecked shift would be
    // undefined, so a plain false is expected.
    EXPECT_FALSE(map.sees_layer(40));
}

TEST_F(CameraFixture, MainCameraPrefersTagThenFirstEnabled) {
    EXPECT_EQ(vc::Camera::main(world.scene()), nullptr);
    vc::Camera& a = add_camera("a", {}, {});
    vc::Camera& b = add_camera("b", {}, {});
    EXPECT_EQ(vc::Camera::main(world.scene()), &a);
    b.game_object().set_tag("MainCamera");
    EXPECT_EQ(vc::Camera::main(world.scene()), &b);
    // The tag alone is not enough: a disabled camera is passed over and the lookup falls back to
    // the first enabled one.
    b.set_enabled(false);
    EXPECT_EQ(vc::Camera::main(world.scene()), &a);
    a.game_object().set_active(false);
    EXPECT_EQ(vc::Camera::main(world.scene()), nullptr);
    b.set_enabled(true);
    world.scene().destroy(b.game_object());
    // Destruction is given a frame to take effect. The other camera is still inactive, so none is
    // left to find.
    world.run(1);
    EXPECT_EQ(vc::Camera::main(world.scene()), nullptr);
}

}  // namespace
