// The navigation surface and its queries, on real Detour data built from boxes.
#include <gtest/gtest.h>

#include "NavTestScenes.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestSupport.h"

using vc::NavHit;
using vc::NavPath;
using vc::Vec3;

namespace {

// Each test gets its own world. The nav reference is bound while the fixture is built, so world
// has to be declared first, and it refers to the scene present at that moment.
struct NavigationWorldTest : ::testing::Test {
    vctest::World world;
    vc::NavigationWorld& nav = world.scene().system<vc::NavigationWorld>();
};

// The height test lets points on the roof (y = 10) through with a metre to spare, and the strict
// comparisons leave out points exactly on a wall.
bool inside_building(const Vec3& p) {
    return std::abs(p.x) < 4.0f && std::abs(p.z) < 4.0f && p.y < 9.0f;
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheNearestPointOnlyWithinTheDistance) {
    navtest::build_block(nav);
    ASSERT_TRUE(nav.has_surface()) << nav.last_build_error();
    struct Case {
        const char* name;
        Vec3 point;
        float max_distance;
        int mask;
        bool found;
        Vec3 expect;  // where the hit lies (when found): across to within 0.35 m, in height to half a cell
    };
    // The floor ends at x = 20; the surface keeps the agent radius (0.4) inside its edges.
    const Case cases[] = {
        {"on the floor", {10.0f, 0.5f, 10.0f}, 1.0f, vc::kNavAllAreas, true, {10.0f, 0.0f, 10.0f}},
        {"beyond the edge, in reach", {25.0f, 0.0f, 0.0f}, 6.0f, vc::kNavAllAreas, true, {19.6f, 0.0f, 0.0f}},
        {"beyond the edge, out of reach", {25.0f, 0.0f, 0.0f}, 4.0f, vc::kNavAllAreas, false, {}},
        {"high above the floor", {10.0f, 30.0f, 10.0f}, 5.0f, vc::kNavAllAreas, false, {}},
        {"floor area masked out", {10.0f, 0.5f, 10.0f}, 1.0f, 1 << vc::kNavJumpArea, false, {}},
        {"floor area in the mask", {10.0f, 0.5f, 10.0f}, 1.0f, (1 << vc::kNavJumpArea) | 1, true, {10.0f, 0.0f, 10.0f}},
        {"on the roof", {0.0f, 10.5f, 0.0f}, 1.0f, vc::kNavAllAreas, true, {0.0f, 10.0f, 0.0f}},
    };
    // The two edge cases share one point: from x = 25 to the surface's edge at 19.6 is 5.4 m,
    // inside a reach of 6 and outside a reach of 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavHit hit;
        EXPECT_EQ(nav.sample_position(c.point, hit, c.max_distance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.x, c.expect.x, 0.35f);
            EXPECT_NEAR(hit.position.y, c.expect.y, 0.051f) << "within half a cell of the ground";
            EXPECT_NEAR(hit.position.z, c.expect.z, 0.35f);
            EXPECT_NEAR(hit.distance, vc::distance(hit.position, c.point), 1e-3f);
            EXPECT_LE(hit.distance, c.max_distance);
        } else {
            // A miss hands back the query point itself, so it is compared exactly.
            EXPECT_EQ(hit.position, c.point);
        }
    }
}

TEST_F(NavigationWorldTest, GroundClosedInsideASolidBoxIsNotSurface) {
    navtest::build_block(nav);
    NavHit hit;
    // The nearest way out is through the wall at z = 4, 3 m off, plus the 0.4 m agent radius:
    // about 3.4 m. The roof is 9.5 m up, beyond the 6 m reach.
    ASSERT_TRUE(nav.sample_position({0.0f, 0.5f, 1.0f}, hit, 6.0f));
    EXPECT_FALSE(inside_building(hit.position)) << hit.position.x << " " << hit.position.z;
    EXPECT_GT(hit.distance, 3.0f);
}

TEST_F(NavigationWorldTest, PathGoesRoundTheBuilding) {
    navtest::build_block(nav);
    NavPath path;
    ASSERT_TRUE(nav.calculate_path({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, path));
    EXPECT_EQ(path.status, vc::NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // at least one turn at a corner of the building
    // The straight line is 20 m. Round corners at 4.4 (wall plus agent radius) it is about 7.1 +
    // 8.8 + 7.1 = 23 m, so the bounds rule out both a path through the building and a long detour.
    EXPECT_GT(path.length(), 20.5f);
    EXPECT_LT(path.length(), 26.0f);
    // Walks along every segment in steps of a twentieth, because corners that are all outside can
    // still be joined by a line through the building.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_FALSE(inside_building(vc::lerp(path.corners[i - 1], path.corners[i], t)));
        }
    }
    EXPECT_NEAR(path.corners.back().x, 10.0f, 0.05f);
}

TEST_F(NavigationWorldTest, PathToAnUnreachableIslandIsPartial) {
    navtest::add_floor(nav);
    nav.extra_geometry().add_box({40.0f, -0.25f, 0.0f}, {5.0f, 0.25f, 5.0f});  // island 15 m off the floor's edge
    ASSERT_TRUE(nav.build());
    NavPath path;
    ASSERT_TRUE(nav.calculate_path({0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, path));
    EXPECT_EQ(path.status, vc::NavPathStatus::Partial);
    // A partial path still returns true and ends at the reachable point closest to the goal, here
    // the floor's edge at 20 less the radius of 0.4.
    EXPECT_NEAR(path.corners.back().x, 19.6f, 0.35f);

    // The same path object is passed again, so the old Partial status has to be overwritten by the
    // failed call.
    EXPECT_FALSE(nav.calculate_path({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, path)) << "end far off the surface";
    EXPECT_EQ(path.status, vc::NavPathStatus::Invalid);
}

TEST_F(NavigationWorldTest, RandomPointsLieOnTheSurfaceAndInTheCircle) {
    navtest::build_block(nav);
    const Vec3 center{-12.0f, 0.0f, -12.0f};
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        Vec3 p;
        ASSERT_TRUE(nav.random_point_around(center, 5.0f, p));
        // Only the distance across counts, since the surface may lie slightly above or below the
        // centre's height.
        EXPECT_LE(glm::length(Vec3{p.x - center.x, 0.0f, p.z - center.z}), 5.0f + 1e-3f);
        NavHit hit;
        // A reach of just 0.05 m makes this a test that the point already lies on the surface.
        EXPECT_TRUE(nav.sample_position(p, hit, 0.05f));
        // This one draws from the whole surface, so it may land on the roof, which inside_building
        // allows.
        ASSERT_TRUE(nav.random_point(p));
        EXPECT_TRUE(nav.sample_position(p, hit, 0.05f));
        EXPECT_FALSE(inside_building(p));
    }
}

TEST_F(NavigationWorldTest, RaycastStopsAtWallsAndPassesInTheOpen) {
    navtest::build_block(nav);
    NavHit hit;
    // True means the ray was blocked. The normal points back against the ray, towards -x.
    EXPECT_TRUE(nav.raycast({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.position.x, -4.4f, 0.35f);  // the building's wall, less the agent radius
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.1f);
    // At z = 10 the line passes well clear of the building, whose side is at z = 4, so the call
    // returns false and the hit holds the end of the ray.
    EXPECT_FALSE(nav.raycast({-10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}, hit));
    EXPECT_NEAR(hit.position.x, 10.0f, 1e-3f);
}

TEST_F(NavigationWorldTest, NoGeometryGivesNoSurfaceAndQueriesFailCleanly) {
    EXPECT_FALSE(nav.build());
    EXPECT_FALSE(nav.has_surface());
    EXPECT_FALSE(nav.last_build_error().empty());
    NavHit hit;
    Vec3 p;
    NavPath path;
    EXPECT_FALSE(nav.sample_position({0.0f, 0.0f, 0.0f}, hit, 100.0f));
    EXPECT_FALSE(nav.random_point(p));
    EXPECT_FALSE(nav.calculate_path({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, path));
    vc::NavMeshAgent& agent = navtest::spawn_agent(world.scene(), {0.0f, 0.0f, 0.0f});
    // With no surface the agent refuses the destination, and running the world must then leave it
    // exactly where it was spawned.
    EXPECT_FALSE(agent.set_destination({5.0f, 0.0f, 0.0f}));
    world.run(10);
    EXPECT_EQ(agent.transform().position(), Vec3(0.0f));
}

}  // namespace

namespace {

// Asks the surface for a point while its scene is being torn down.
struct LastWish : vc::Component {
    // Points at a variable of the test, because the component is gone by the time the result is
    // read.
    bool* found = nullptr;
    void on_destroy() override {
        NavHit hit;
        *found = scene().system<vc::NavigationWorld>().sample_position({10.0f, 0.0f, 10.0f}, hit, 1.0f);
    }
};

// The flag starts as true, so it turns false only if on_destroy really ran and its query failed.
// The point asked for lies on the open floor, where the same query succeeds while the scene is
// live.
TEST_F(NavigationWorldTest, QueriesDuringTheUnloadFindNoSurfaceAndBuildNone) {
    navtest::build_block(nav);
    bool found = true;
    world.scene().create_object("wisher").add_component<LastWish>().found = &found;
    world.engine->scenes().load_now("test");  // unloads the old scene
    EXPECT_FALSE(found);
}

}  // namespace
