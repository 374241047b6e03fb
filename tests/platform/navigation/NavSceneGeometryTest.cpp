// The surface made from the scene's own colliders: which volumes count as level geometry.
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavModifier.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

using vc::Vec3;

namespace {

// Builds surfaces from colliders placed in the scene and checks, by path lengths and by looking
// for ground at chosen points, which volumes ended up in them. The fixture makes a floor cut by a
// wall with a near and a far gap, and `crossing_length` rebuilds the surface and measures the way
// across, so a blocked near gap shows up as a much longer path. Colliders must be in place before
// a build, since it is the build that reads them. Other tests cover turned and scaled boxes, the
// build that the first agent starts by itself, and modifiers on a parent object.
struct NavSceneGeometryTest : ::testing::Test {
    vctest::World world;
    vc::Scene& scene = world.scene();
    vc::NavigationWorld& nav = scene.system<vc::NavigationWorld>();

    vc::GameObject& box(const char* name, const Vec3& center, const Vec3& size) {
        vc::GameObject& o = scene.create_object(name);
        o.transform().set_position(center);
        // The size is the full extent, not half of it: a floor 0.5 thick centred at y = -0.25 has
        // its top at 0.
        o.add_component<vc::BoxCollider>().set_size(size);
        return o;
    }
    // A 40 x 40 floor of colliders cut along z = 0 by a wall with a 3 m gap in the middle and a
    // 4 m gap at the +x edge.
    void build_walled_floor() {
        box("floor", {0.0f, -0.25f, 0.0f}, {40.0f, 0.5f, 40.0f});
        // Centre and size give x from -20 to -1.5 here and from 1.5 to 16 for the east wall, which
        // leaves 3 m in the middle and 4 m up to the floor's edge at 20.
        box("wall west", {-10.75f, 1.5f, 0.0f}, {18.5f, 3.0f, 1.0f});
        box("wall east", {8.75f, 1.5f, 0.0f}, {14.5f, 3.0f, 1.0f});
    }
    float crossing_length() {
        // Builds on each call, so colliders added or destroyed since the last one are taken into
        // account.
        EXPECT_TRUE(nav.build()) << nav.last_build_error();
        vc::NavPath path;
        EXPECT_TRUE(nav.calculate_path({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, path));
        // 16 m straight through the middle. By the far gap it is at least twice the root of 16² +
        // 8², about 35.8 m, so limits of 17 and 30 separate the two clearly.
        return path.length();
    }
};

TEST_F(NavSceneGeometryTest, StaticSolidVolumesBlockTheWayAndOthersDoNot) {
    build_walled_floor();
    EXPECT_LT(crossing_length(), 17.0f) << "through the middle gap";

    struct Case {
        const char* name;
        void (*make)(vc::GameObject&);
        bool blocks;
    };
    const Case cases[] = {
        {"static box",
         [](vc::GameObject& o) {
             // 3.5 m wide, more than the 3 m gap, as is every plug in this table, so a case that
             // leaves the way open does so because of its kind and not its size.
             o.add_component<vc::BoxCollider>().set_size({3.5f, 2.0f, 2.0f});
         },
         true},
        {"static capsule lying along x",
         [](vc::GameObject& o) {
             auto& c = o.add_component<vc::CapsuleCollider>();
             c.set_direction(vc::CapsuleCollider::kXAxis);
             c.set_radius(0.8f);
             c.set_height(3.6f);
         },
         true},
        {"static sphere", [](vc::GameObject& o) { o.add_component<vc::SphereCollider>().set_radius(1.7f); }, true},
        {"static mesh wall",
         [](vc::GameObject& o) {
             auto mesh = std::make_shared<vc::CollisionMesh>();
             // A flat sheet without thickness. Its y runs from -1 to 2, and with the object at
             // height 1 it stands from the floor up to 3 m. The two triangles share the diagonal
             // from 0 to 2.
             mesh->vertices = {{-1.8f, -1.0f, 0.0f}, {1.8f, -1.0f, 0.0f}, {1.8f, 2.0f, 0.0f}, {-1.8f, 2.0f, 0.0f}};
             mesh->indices = {0, 1, 2, 0, 2, 3};
             o.add_component<vc::MeshCollider>().set_mesh(mesh);
         },
         true},
        {"trigger box",
         [](vc::GameObject& o) {
             auto& c = o.add_component<vc::BoxCollider>();
             c.set_size({3.5f, 2.0f, 2.0f});
             c.set_is_trigger(true);
         },
         false},
        {"box on a body",
         [](vc::GameObject& o) {
             // The presence of a body is what leaves the box out. Being kinematic, it also does
             // not fall.
             o.add_component<vc::Rigidbody>().set_is_kinematic(true);
             o.add_component<vc::BoxCollider>().set_size({3.5f, 2.0f, 2.0f});
         },
         false},
        {"box switched off",
         [](vc::GameObject& o) {
             o.add_component<vc::BoxCollider>().set_size({3.5f, 2.0f, 2.0f});
             o.set_active(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vc::GameObject& plug = scene.create_object(c.name);
        plug.transform().set_position({0.0f, 1.0f, 0.0f});
        c.make(plug);
        const float length = crossing_length();
        if (c.blocks) {
            EXPECT_GT(length, 30.0f) << "round by the far gap";
        } else {
            EXPECT_LT(length, 17.0f);
        }
        // The plug has to be gone before the next case builds, or it would go on blocking the gap.
        // The frame lets the destruction take effect.
        scene.destroy(plug);
        world.run(1);
    }
}

TEST_F(NavSceneGeometryTest, RotatedAndScaledBoxesAreBakedWhereTheyStand) {
    box("floor", {0.0f, -0.25f, 0.0f}, {40.0f, 0.5f, 40.0f});
    vc::GameObject& slab = box("slab", {5.0f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    slab.transform().set_local_scale({8.0f, 2.0f, 1.0f});
    // Scaling makes the unit box 8 m by 1 m, and the turn makes it cover x from 4.5 to 5.5 and z
    // from 1 to 9.
    slab.transform().set_rotation(vc::angle_axis(90.0f, vc::kUp));  // now 1 m along x, 8 m along z
    ASSERT_TRUE(nav.build());
    vc::NavHit hit;
    // Ground inside the slab's turned footprint is gone; ground where the unturned slab would be is not.
    EXPECT_TRUE(nav.sample_position({5.0f, 0.0f, 8.0f}, hit, 0.3f) == false);
    // The point (8, 5) lies inside the unturned slab, x from 1 to 9, and outside the turned one.
    // For (5, 8) it is the other way round, and its nearest free ground is at least 0.5 m off,
    // beyond the 0.3 m searched.
    EXPECT_TRUE(nav.sample_position({8.0f, 0.0f, 5.0f}, hit, 0.3f));
}

TEST_F(NavSceneGeometryTest, FirstAgentBuildsTheSurfaceFromTheSceneByItself) {
    build_walled_floor();
    vc::GameObject& o = scene.create_object("walker");
    o.transform().set_position({0.0f, 0.0f, -8.0f});
    // Adding the component is what starts the build, so the floor, the walls and the walker's
    // position all come first. The test makes no call to build.
    auto& agent = o.add_component<vc::NavMeshAgent>();
    EXPECT_TRUE(nav.built());
    EXPECT_TRUE(nav.has_surface());
    EXPECT_TRUE(agent.is_on_nav_mesh());
    ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 8.0f}));
    world.run(60 * 8);
    EXPECT_LT(agent.remaining_distance(), 0.3f);
}

TEST_F(NavSceneGeometryTest, ModifiersChooseTheAreaOfVolumesOrLeaveThemOut) {
    box("floor", {0.0f, -0.25f, 0.0f}, {40.0f, 0.5f, 40.0f});
    vc::GameObject& block = scene.create_object("block");
    block.transform().set_position({0.0f, 5.0f, 0.0f});
    vc::GameObject& shell = scene.create_object("shell", &block);  // the volume sits on a child
    // 10 m high and centred at y = 5, so it stands on the floor with its roof at 10. The modifier
    // goes on the parent and has to reach this child.
    shell.add_component<vc::BoxCollider>().set_size({8.0f, 10.0f, 8.0f});
    auto& modifier = block.add_component<vc::NavModifier>();
    struct Case {
        const char* name;
        int area;
        bool ignore;
        bool roof;    // surface on top
        bool blocks;  // the way across goes round it
    };
    const Case cases[] = {
        {"walkable", vc::kNavWalkableArea, false, true, true},
        {"not walkable", vc::kNavNotWalkableArea, false, false, true},
        {"left out", vc::kNavWalkableArea, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same modifier is changed between builds, so each build must read it afresh. A volume
        // that is not walkable still blocks the ground but gets no surface on its roof, whereas an
        // ignored one does neither.
        modifier.area = c.area;
        modifier.ignore = c.ignore;
        ASSERT_TRUE(nav.build());
        vc::NavHit hit;
        // Searches 0.5 m round a point 0.2 m above the roof, so the floor 10 m below cannot answer
        // for it.
        EXPECT_EQ(nav.sample_position({0.0f, 10.2f, 0.0f}, hit, 0.5f), c.roof);
        vc::NavPath path;
        ASSERT_TRUE(nav.calculate_path({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, path));
        // Straight across is 20 m. Round the 8 m block it is at least 2 times the root of 6² + 4²,
        // plus 8, about 22.4 m.
        EXPECT_EQ(path.length() > 20.5f, c.blocks) << path.length();
    }
}

}  // namespace
