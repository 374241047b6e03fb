// Agents and obstacles moving through real Detour crowds, frame by frame through the engine.
#include <gtest/gtest.h>

#include "NavTestScenes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldImpl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestSupport.h"

using vc::NavMeshAgent;
using vc::Vec3;

namespace {

// Spawns agents and obstacles on small test surfaces, steps the world a frame at a time and checks
// where they ended up and what their paths say. The usual order is to build the surface, spawn,
// set a destination, run frames, then look, because planning and movement happen inside the
// frames. The fixture holds one world with its scene and navigation system, and NavObstacleTest
// derives from it to add a wall and a crate that starts switched off. Some tests also count the
// members of the Detour crowd itself, to compare them with the navigation system's own count.
struct NavMeshAgentTest : ::testing::Test {
    vctest::World world;
    // Members are initialised in declaration order, and each reference is taken from the member
    // above it, so `world`, `scene` and `nav` must stay in this order.
    vc::Scene& scene = world.scene();
    vc::NavigationWorld& nav = scene.system<vc::NavigationWorld>();

    // Runs frames until `done` or `seconds` have passed; calls `each` after every frame.
    template <class Done, class Each>
    bool run_until(float seconds, Done done, Each each) {
        // Seconds become frames at 60 a second, so 20.0f allows 1200 frames. `each` runs before
        // `done` is asked, so the frame of arrival is observed too.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            world.run(1);
            each();
            if (done()) return true;
        }
        return false;
    }
};

// Drops the height, so a surface lying a little above or below the ground does not count: (10,
// 0.1, 0) to (7, 0, 4) gives 5.
float flat_distance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3{a.x - b.x, 0.0f, a.z - b.z});
}

// Start and goal lie on opposite sides of the building, and the straight line between them runs
// through the origin, inside it, so the agent can arrive only by a detour.
TEST_F(NavMeshAgentTest, WalksRoundTheBuildingAndStopsWithinTheStoppingDistance) {
    navtest::build_block(nav);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-10.0f, 0.0f, 0.5f});
    agent.stopping_distance = 1.0f;
    const Vec3 goal{10.0f, 0.0f, -0.5f};
    ASSERT_TRUE(agent.set_destination(goal));
    EXPECT_TRUE(agent.has_path());
    EXPECT_FALSE(agent.path_pending());
    // The straight distance is the root of 20² + 1², about 20.02, so the bound leaves a metre of
    // slack. No frame has run yet, which is why there is no planned length to report.
    EXPECT_GT(agent.remaining_distance(), 19.0f) << "before planning it is the straight distance, not 0";

    world.run(1);
    const float first = agent.remaining_distance();
    EXPECT_GT(first, 20.0f) << "the path goes round the building";
    float previous = first;
    int rises = 0;
    const bool arrived = run_until(
        20.0f, [&] { return agent.remaining_distance() <= agent.stopping_distance; },
        [&] {
            const Vec3 p = agent.transform().position();
            // Both coordinates must be inside 4.2 for the point to be in the footprint. One alone
            // is normal while the agent passes along a side.
            ASSERT_FALSE(std::abs(p.x) < 4.2f && std::abs(p.z) < 4.2f)
                << "walked into the building at " << p.x << ", " << p.z;
            const float r = agent.remaining_distance();
            // Compares with the frame before, not with the first value, and lets 5 cm of jitter
            // through. A few larger jumps are allowed by the limit of 3 below.
            if (r > previous + 0.05f) ++rises;
            previous = r;
        });
    ASSERT_TRUE(arrived) << "remaining " << agent.remaining_distance();
    EXPECT_LE(rises, 3) << "remaining distance should shrink as it walks";
    // The loop ended on the first frame within the stopping distance, when the agent could still
    // be moving. A second of frames lets it come to rest before its speed and place are checked.
    world.run(60);  // it brakes and stays
    EXPECT_LT(agent.remaining_distance(), agent.stopping_distance);
    EXPECT_LT(flat_distance(agent.transform().position(), goal), agent.stopping_distance + 0.3f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_TRUE(agent.has_path());
    const Vec3 heading = agent.transform().forward();
    // The goal lies along +x. A forward x above 0.3 accepts a final heading up to about 72 degrees
    // off that axis, since the last leg comes round a corner.
    EXPECT_GT(heading.x, 0.3f) << "update_rotation turns it along its way";
}

TEST_F(NavMeshAgentTest, SwitchedOffAgentsDoNotMoveAndDropTheirPath) {
    navtest::build_block(nav);
    // One row for each way of switching an agent off, with its reverse. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Way {
        const char* name;
        void (*off)(NavMeshAgent&);
        void (*on)(NavMeshAgent&);
    };
    const Way ways[] = {
        {"component disabled", [](NavMeshAgent& a) { a.set_enabled(false); },
         [](NavMeshAgent& a) { a.set_enabled(true); }},
        {"object inactive", [](NavMeshAgent& a) { a.game_object().set_active(false); },
         [](NavMeshAgent& a) { a.game_object().set_active(true); }},
    };
    // The agents are not destroyed between passes, so each gets its own lane: z = -15 for the
    // first, -11 for the second.
    float z = -15.0f;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const Vec3 start{-15.0f, 0.0f, z};
        z += 4.0f;
        NavMeshAgent& agent = navtest::spawn_agent(scene, start);
        ASSERT_TRUE(agent.set_destination({15.0f, 0.0f, start.z}));
        world.run(10);
        // Taken before switching off, as the reference for the exact comparison later: while the
        // agent is off, nothing may write its transform.
        const Vec3 stopped_at = agent.transform().position();
        EXPECT_GT(stopped_at.x, start.x + 0.05f) << "moves while on";
        way.off(agent);
        EXPECT_FALSE(agent.has_path());
        // A switched-off agent refuses a destination instead of storing it for later. That is why
        // it stays put once it is back on, until a new destination is set.
        EXPECT_FALSE(agent.set_destination({15.0f, 0.0f, start.z}));
        EXPECT_EQ(agent.desired_velocity(), Vec3(0.0f));
        world.run(30);
        EXPECT_EQ(agent.transform().position(), stopped_at);
        way.on(agent);
        world.run(30);
        // A tolerance here, unlike the exact check while off, because an agent that is on again
        // may be settled on the surface.
        EXPECT_LT(flat_distance(agent.transform().position(), stopped_at), 0.05f) << "back on without a path: stays";
        EXPECT_TRUE(agent.set_destination({15.0f, 0.0f, start.z}));
        world.run(30);
        EXPECT_GT(agent.transform().position().x, stopped_at.x + 0.2f);
    }
    // Both agents are still in the scene and were switched on again, so both count.
    EXPECT_EQ(nav.agent_count(), 2);
}

// With both update flags off, the agent only advises: it plans and reports a desired velocity,
// while the transform belongs to the game.
TEST_F(NavMeshAgentTest, WithUpdatePositionOffTheGameMovesTheObjectAndTheAgentFollows) {
    navtest::build_block(nav);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-10.0f, 0.0f, 10.0f});
    agent.update_position = false;
    agent.update_rotation = false;
    const Vec3 placed = agent.transform().position();
    ASSERT_TRUE(agent.set_destination({10.0f, 0.0f, 10.0f}));
    world.run(60);
    EXPECT_EQ(agent.transform().position(), placed);
    EXPECT_GT(agent.desired_velocity().x, 1.0f) << "it still says where it wants to go";
    // The simulated position must stay by the object. If it walked on alone for this second, it
    // would be well past half a metre away.
    EXPECT_LT(flat_distance(agent.next_position(), placed), 0.5f) << "and does not run off on its own";

    // The game moves it (a motor fed with the desired velocity would): the agent follows.
    const Vec3 moved = placed + Vec3{3.0f, 0.0f, 0.0f};
    agent.transform().set_position(moved);
    world.run(1);
    // Exact equality, because the engine must not write the transform at all in this mode, not
    // even to set it on the surface.
    EXPECT_EQ(agent.transform().position(), moved);
    EXPECT_LT(flat_distance(agent.next_position(), moved), 0.5f);
    // The way was 20 m along x, from -10 to 10. After the 3 m push 17 m are left.
    EXPECT_NEAR(agent.remaining_distance(), 17.0f, 0.6f);
}

// Here the agent writes the transform itself, so it has to tell its own movement from a position
// set by someone else and take the latter as its new place.
TEST_F(NavMeshAgentTest, GameMovesOfAnAgentThatMovesItselfAreTakenUp) {
    navtest::build_block(nav);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(agent.set_destination({10.0f, 0.0f, 10.0f}));
    world.run(10);
    agent.transform().set_position({-10.0f, 0.0f, -10.0f});  // teleported by the game
    world.run(1);
    EXPECT_LT(flat_distance(agent.transform().position(), {-10.0f, 0.0f, -10.0f}), 0.3f);
    // The old way was about 20 m long at most, while the straight line from (-10, -10) to (10, 10)
    // is already 28.3 m. A value over 25 therefore shows a path planned from the new place.
    EXPECT_GT(agent.remaining_distance(), 25.0f) << "replanned from the new place";

    EXPECT_TRUE(agent.warp({5.0f, 0.0f, -12.0f}));
    // No frame runs between the warp and this check: the transform has to be moved by the call
    // itself.
    EXPECT_LT(flat_distance(agent.transform().position(), {5.0f, 0.0f, -12.0f}), 0.05f);
    EXPECT_FALSE(agent.warp({100.0f, 0.0f, 0.0f})) << "no surface there";
    // Covers both warps: neither the one that moved the agent nor the one that was refused may
    // drop the path.
    EXPECT_TRUE(agent.has_path());
}

TEST_F(NavMeshAgentTest, IsStoppedBrakesButKeepsThePath) {
    navtest::build_block(nav);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(agent.set_destination({10.0f, 0.0f, 10.0f}));
    world.run(30);
    agent.is_stopped = true;
    // A second to brake. The place is recorded only afterwards, so the half second that follows
    // measures standing still and not the braking distance.
    world.run(60);
    const Vec3 held = agent.transform().position();
    world.run(30);
    EXPECT_LT(flat_distance(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.has_path());
    // No new destination is set: clearing the flag is enough, because the path was kept.
    agent.is_stopped = false;
    world.run(30);
    EXPECT_GT(agent.transform().position().x, held.x + 0.5f);
    agent.reset_path();
    EXPECT_FALSE(agent.has_path());
    // Zero is also what an agent without a path reports, so a distance of 0 alone does not mean
    // that it has arrived; `has_path` tells the two apart.
    EXPECT_EQ(agent.remaining_distance(), 0.0f);
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstSize) {
    // Set before the surface is built and the first agent spawned, so that the 20 agents below do
    // not fit the size the crowd starts with.
    nav.settings.max_agents = 8;
    navtest::build_block(nav);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        // Two rows of ten: x runs from -15 to -1.5 in steps of 1.5, and i / 10 is an integer
        // division that gives row 0 at z = -15 and row 1 at z = -13.
        agents.push_back(&navtest::spawn_agent(
            scene, {-15.0f + 1.5f * static_cast<float>(i % 10), 0.0f, -15.0f + 2.0f * static_cast<float>(i / 10)}));
        ASSERT_TRUE(agents.back()->set_destination(agents.back()->transform().position() + Vec3{0.0f, 0.0f, 5.0f}));
    }
    world.run(120);
    EXPECT_EQ(nav.agent_count(), 20);
    int in_crowd = 0;  // no spare crowd members left standing about after the crowd grew
    // Detour's getAgentCount gives the number of slots, not of agents in use, so the active ones
    // have to be counted one by one.
    for (int i = 0; i < nav.impl().crowd->getAgentCount(); ++i)
        in_crowd += nav.impl().crowd->getAgent(i)->active ? 1 : 0;
    EXPECT_EQ(in_crowd, 20);
    // The bound is z = -13. The first row has to walk 2 m to pass it, while the second row starts
    // there and only has to move forward.
    for (NavMeshAgent* a : agents) EXPECT_GT(a->transform().position().z, -15.0f + 2.0f) << a->game_object().name();
}

// Obstacles: a wall across the floor with a 3 m corridor in the middle and a long way round.
struct NavObstacleTest : NavMeshAgentTest {
    // Filled in by SetUp and valid as long as the crate exists. The tests do not free it.
    vc::NavMeshObstacle* block = nullptr;
    void SetUp() override {
        navtest::build_wall_with_gaps(nav);
        vc::GameObject& o = scene.create_object("crate");
        o.transform().set_position({0.0f, 1.0f, 0.0f});
        block = &o.add_component<vc::NavMeshObstacle>();
        // 3.4 m across a 3 m corridor overlaps the wall by 0.2 m on either side, so carving leaves
        // no slit to pass through.
        block->size = {3.4f, 2.0f, 1.5f};
        block->carving = true;
        // Carving starts without a waiting time, which lets most tests check after a single frame.
        // The test of the waiting time turns this back on.
        block->carve_only_stationary = false;
        // Starts switched off so that the corridor is open until a test closes it.
        block->set_enabled(false);
    }
    float path_length() {
        vc::NavPath path;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The straight way is 16 m, so callers read under 17 as through the
        // corridor and over 30 as round by the far gap.
        EXPECT_TRUE(nav.calculate_path({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 8.0f}, path));
        return path.length();
    }
};

TEST_F(NavObstacleTest, CarvingObstacleClosesTheCorridorUntilSwitchedOff) {
    world.run(1);
    EXPECT_LT(path_length(), 17.0f);
    struct Way {
        const char* name;
        void (*on)(vc::NavMeshObstacle&);
        void (*off)(vc::NavMeshObstacle&);
    };
    const Way ways[] = {
        {"enabled", [](vc::NavMeshObstacle& o) { o.set_enabled(true); },
         [](vc::NavMeshObstacle& o) { o.set_enabled(false); }},
        {"object active",
         [](vc::NavMeshObstacle& o) {
             // The row before leaves the component disabled, so it has to be enabled here as well.
             // Switching off then touches only the object, and the component stays enabled.
             o.set_enabled(true);
             o.game_object().set_active(true);
         },
         [](vc::NavMeshObstacle& o) { o.game_object().set_active(false); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.on(*block);
        // The switch takes effect on the surface during a frame, so one is run before the path is
        // measured, here and again after switching off.
        world.run(1);
        EXPECT_TRUE(block->is_carving_now());
        EXPECT_GT(path_length(), 30.0f) << "round by the far gap";
        way.off(*block);
        world.run(1);
        EXPECT_FALSE(block->is_carving_now());
        EXPECT_LT(path_length(), 17.0f);
    }
}

TEST_F(NavObstacleTest, WalkingAgentsGoRoundAnObstacleThatAppearsOnTheirWay) {
    NavMeshAgent& agent = navtest::spawn_agent(scene, {0.0f, 0.0f, -8.0f});
    ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 8.0f}));
    // A third of a second is long enough to have a path through the corridor and too short to
    // reach it, so the obstacle invalidates a path already in use.
    world.run(20);  // on its way to the middle corridor
    block->set_enabled(true);
    bool through_middle = false;
    const bool arrived = run_until(
        40.0f, [&] { return agent.remaining_distance() < 0.3f; },
        [&] {
            const Vec3 p = agent.transform().position();
            // A box round the corridor, a little wider than its 3 m. Crossing the wall at the far
            // gap has a much larger x and does not set the flag.
            if (std::abs(p.z) < 0.6f && std::abs(p.x) < 2.0f) through_middle = true;
        });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(through_middle);

    block->set_enabled(false);
    ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, -8.0f}));
    // This one frame has to do both: give the corridor back to the surface and plan the way home
    // over it, 16 m straight instead of the long way round.
    world.run(1);
    EXPECT_LT(agent.remaining_distance(), 17.0f) << "the corridor is open again";
}

TEST_F(NavObstacleTest, StationaryOnlyCarvingWaitsForTheObstacleToStandStill) {
    block->carve_only_stationary = true;
    // Half a second is 30 frames without movement.
    block->carving_time_to_stationary = 0.5f;
    block->set_enabled(true);
    vc::Transform& t = block->transform();
    for (int i = 0; i < 60; ++i) {  // pushed along for a second
        // Moves 2 cm a frame, from x = -1 to 0.18, so the waiting time starts over each frame. At
        // the end the 3.4 m crate spans -1.52 to 1.88 and still covers the corridor from -1.5 to
        // 1.5.
        t.set_position({-1.0f + i * 0.02f, 1.0f, 0.0f});
        world.run(1);
        ASSERT_FALSE(block->is_carving_now()) << i;
    }
    // More than the 30 frames needed, counted from the last push.
    world.run(40);
    EXPECT_TRUE(block->is_carving_now());
    EXPECT_GT(path_length(), 30.0f);
    t.set_position({5.0f, 1.0f, 5.0f});
    world.run(1);
    // Waiting applies to starting only: a moved obstacle gives up its hole within one frame.
    EXPECT_FALSE(block->is_carving_now());
}

TEST_F(NavObstacleTest, AgentsSteerRoundAnObstacleThatDoesNotCarve) {
    // Without carving the surface has no hole, so the planned path runs straight through the
    // obstacle at x = -10. What keeps the agent off it is the steering.
    block->carving = false;
    block->shape = vc::NavObstacleShape::Capsule;
    block->radius = 0.5f;
    block->transform().set_position({-10.0f, 1.0f, -10.0f});
    block->set_enabled(true);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-16.0f, 0.0f, -10.0f});
    ASSERT_TRUE(agent.set_destination({-4.0f, 0.0f, -10.0f}));
    float closest = 100.0f;
    // The result is not needed, since the remaining distance is checked after the loop.
    run_until(
        10.0f, [&] { return agent.remaining_distance() < 0.3f; },
        [&] {
            closest = std::min(closest, flat_distance(agent.transform().position(), {-10.0f, 0.0f, -10.0f}));
        });
    EXPECT_FALSE(block->is_carving_now());
    // The obstacle's radius is 0.5, so the agent's centre has to pass outside it with at least 0.1
    // m to spare.
    EXPECT_GT(closest, 0.6f) << "keeps clear of the obstacle";
    EXPECT_LT(agent.remaining_distance(), 0.3f);
}

}  // namespace

namespace {

TEST_F(NavMeshAgentTest, ChasingADestinationThatMovesEveryFrameCatchesUp) {
    navtest::build_block(nav);
    NavMeshAgent& chaser = navtest::spawn_agent(scene, {-10.0f, 0.0f, -10.0f});
    chaser.stopping_distance = 1.0f;
    // The quarry circles the building at 2 m/s, slower than the chaser's 3.5.
    float angle = 0.0f;
    // Captures `angle` by reference, so each call gives the place for the current frame. At 8 m
    // the circle clears the building's corners, which lie about 5.7 m from the centre if its half
    // width is 4.
    auto quarry = [&] { return Vec3{8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle)}; };
    float last_gap = 0.0f;
    for (int i = 0; i < 60 * 20; ++i) {
        // Speed over radius over frame rate: 2 / 8 is 0.25 radians a second, so 20 seconds cover 5
        // radians, about four fifths of the circle.
        angle += 2.0f / 8.0f / 60.0f;
        // A new destination before every frame. If each one threw away the agent's motion while it
        // planned again, the chaser would never close the gap.
        ASSERT_TRUE(chaser.set_destination(quarry()));
        world.run(1);
        last_gap = flat_distance(chaser.transform().position(), quarry());
        const Vec3 p = chaser.transform().position();
        ASSERT_FALSE(std::abs(p.x) < 4.2f && std::abs(p.z) < 4.2f) << "cut through the building at frame " << i;
    }
    EXPECT_LT(last_gap, 2.0f);
    EXPECT_EQ(chaser.path_status(), vc::NavPathStatus::Complete);
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowd) {
    navtest::build_block(nav);
    NavMeshAgent& a = navtest::spawn_agent(scene, {-10.0f, 0.0f, -10.0f}, "a");
    navtest::spawn_agent(scene, {-10.0f, 0.0f, 10.0f}, "b");
    ASSERT_TRUE(a.set_destination({10.0f, 0.0f, -10.0f}));
    // Frames before the destruction let the agent get going, and frames after it let the removal
    // reach the crowd.
    world.run(2);
    // Nothing below uses `a`, which refers to a component of the destroyed object.
    scene.destroy(a.game_object());
    world.run(2);
    EXPECT_EQ(nav.agent_count(), 1);
    int in_crowd = 0;
    for (int i = 0; i < nav.impl().crowd->getAgentCount(); ++i)
        in_crowd += nav.impl().crowd->getAgent(i)->active ? 1 : 0;
    EXPECT_EQ(in_crowd, 1);
}

}  // namespace

namespace {

// An obstacle that carved under its own agent would cut away the surface the agent stands on, so
// it has to yield as long as the agent is on.
TEST_F(NavMeshAgentTest, AnObstacleOnTheAgentsOwnObjectStandsAsideWhileTheAgentWalks) {
    navtest::build_block(nav);
    for (const bool carve : {false, true}) {
        SCOPED_TRACE(carve ? "carving" : "not carving");
        // The first hero stays in the scene, so the second walks in a lane 24 m away.
        const float z = carve ? -12.0f : 12.0f;
        vc::GameObject& hero = scene.create_object(carve ? "carving hero" : "hero");
        hero.transform().set_position({-12.0f, 0.0f, z});
        auto& obstacle = hero.add_component<vc::NavMeshObstacle>();
        obstacle.shape = vc::NavObstacleShape::Capsule;
        obstacle.carving = carve;
        obstacle.carve_only_stationary = false;
        auto& agent = hero.add_component<NavMeshAgent>();
        ASSERT_TRUE(agent.set_destination({12.0f, 0.0f, z}));
        world.run(60 * 10);
        EXPECT_LT(agent.remaining_distance(), 0.3f);
        EXPECT_FALSE(obstacle.is_carving_now());
        // Only the agent component goes off. The object and its obstacle stay active, so carving
        // starts now if it was asked for, and not otherwise.
        agent.set_enabled(false);  // on foot again: the obstacle takes over
        world.run(2);
        EXPECT_EQ(obstacle.is_carving_now(), carve);
    }
}

}  // namespace

namespace {

TEST_F(NavObstacleTest, RebuildingTheSurfaceKeepsAgentsWalkingAndObstaclesCarving) {
    block->set_enabled(true);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-12.0f, 0.0f, -8.0f});
    ASSERT_TRUE(agent.set_destination({-12.0f, 0.0f, 8.0f}));
    world.run(30);
    const Vec3 before = agent.transform().position();
    // A new wall between the west end and the middle gap, then the surface is built again.
    nav.extra_geometry().add_box({-12.0f, 1.5f, -3.0f}, {8.0f, 1.5f, 0.5f});
    // The build is called directly and no frame runs before the next three checks, so it must by
    // itself put the agent back on the new surface with its place and path kept.
    ASSERT_TRUE(nav.build());
    EXPECT_TRUE(agent.is_on_nav_mesh());
    EXPECT_LT(flat_distance(agent.next_position(), before), 0.3f);
    EXPECT_TRUE(agent.has_path());
    world.run(1);
    EXPECT_TRUE(block->is_carving_now());
    EXPECT_GT(path_length(), 30.0f);
    // The crate still closes the middle corridor, so the agent has to go round the new wall and
    // then by the far gap.
    const bool arrived = run_until(
        40.0f, [&] { return agent.remaining_distance() < 0.3f; }, [] {});
    EXPECT_TRUE(arrived) << "remaining " << agent.remaining_distance();
}

}  // namespace

namespace {

TEST_F(NavMeshAgentTest, ADestinationHighAboveTheGroundLeadsUnderIt) {
    navtest::build_block(nav);
    NavMeshAgent& agent = navtest::spawn_agent(scene, {-10.0f, 0.0f, 12.0f});
    ASSERT_TRUE(agent.set_destination({10.0f, 25.0f, 12.0f}));  // a hero in the air
    // The destination reported is the point found on the ground below, not the one asked for at a
    // height of 25 m.
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.06f);
    world.run(60 * 8);
    EXPECT_LT(flat_distance(agent.transform().position(), {10.0f, 0.0f, 12.0f}), 0.3f);
    // x = 60 lies beyond the floor, so searching downwards finds nothing. After the refusal the
    // agent has no path, unlike after a refused warp, which keeps it.
    EXPECT_FALSE(agent.set_destination({60.0f, 0.0f, 12.0f})) << "nothing near, at any height";
    EXPECT_FALSE(agent.has_path());
}

}  // namespace

namespace {

// An agent on a falling body walks over a 0.15 m slab on the floor, as the city's people walk
// over kerbs: the surface spans the kerb as one slope that lies a few centimetres off both
// tops, yet the body stays on the ground it walks on and gathers no fall speed on the way.
TEST_F(NavMeshAgentTest, AnAgentOnAFallingBodyStaysOnTheGroundOverAKerb) {
    constexpr float kKerb = 0.15f;
    auto solid = [&](const char* name, const Vec3& centre, const Vec3& size) {
        vc::GameObject& o = scene.create_object(name);
        o.transform().set_position(centre);
        o.add_component<vc::BoxCollider>().set_size(size);
    };
    // The centre is half the thickness below zero, so the floor's top lies at y = 0. The slab's
    // top lies at 0.15 in the same way.
    solid("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    solid("slab", {0.0f, kKerb * 0.5f, 0.0f}, {10.0f, kKerb, 10.0f});
    nav.settings.cell_size = 0.4f;
    // The kerb of 0.15 is not a whole number of 0.1 steps, so the surface cannot match both tops
    // exactly. The settings must be in place before the build.
    nav.settings.cell_height = 0.1f;
    ASSERT_TRUE(nav.build()) << nav.last_build_error();
    // The true height by the test's own reckoning, independent of the surface: 0.15 over the
    // slab's 10 by 10 m, 0 elsewhere.
    auto ground_at = [&](const Vec3& p) { return std::abs(p.x) < 5.0f && std::abs(p.z) < 5.0f ? kKerb : 0.0f; };

    const struct {
        const char* name;
        Vec3 from, to;
    } walks[] = {{"off the slab", {0.0f, kKerb, 0.0f}, {0.0f, 0.0f, 12.0f}},
                 {"onto the slab", {0.0f, 0.0f, 12.0f}, {0.0f, kKerb, 0.0f}}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.name);
        NavMeshAgent& agent = navtest::spawn_agent(scene, walk.from, walk.name);
        agent.speed = 2.0f;
        auto& body = agent.game_object().add_component<vc::Rigidbody>();
        // Keeps the capsule upright, since contact with the kerb could otherwise tip it over.
        body.set_freeze_rotation(true);
        auto& capsule = agent.game_object().add_component<vc::CapsuleCollider>();
        capsule.set_radius(0.3f);
        capsule.set_height(1.8f);
        // Half the height of 1.8, which puts the foot at the object's origin, so the object's y
        // can be compared directly with the ground.
        capsule.set_center({0.0f, 0.9f, 0.0f});
        // Half a second to settle on the ground before anything is measured.
        world.run(30);
        ASSERT_TRUE(agent.set_destination(walk.to));
        float lowest = 1.0f, fastest_fall = 0.0f, worst_off_ground = 0.0f;
        const bool arrived = run_until(
            12.0f, [&] { return flat_distance(agent.transform().position(), walk.to) < 0.3f; },
            [&] {
                const Vec3 p = agent.transform().position();
                lowest = std::min(lowest, p.y);
                fastest_fall = std::min(fastest_fall, body.velocity().y);
                // Away from the kerb's edge, where the capsule's round foot rides over it.
                if (std::abs(std::abs(p.z) - 5.0f) > 0.6f)
                    worst_off_ground = std::max(worst_off_ground, std::abs(p.y - ground_at(p)));
            });
        EXPECT_TRUE(arrived);
        EXPECT_GT(lowest, -0.02f);
        // Downward speed is negative, so this is the largest fall seen. A drop of 0.15 m at 9.81
        // m/s² gives only about 1.7 m/s, whereas 3 m/s takes some 0.3 s of unchecked falling.
        EXPECT_GT(fastest_fall, -3.0f);
        EXPECT_LT(worst_off_ground, 0.01f);
        // The next walk starts where this one ended, so the agent has to be gone, with a frame to
        // take it out, before the next is spawned.
        scene.destroy(agent.game_object());
        world.run(1);
    }
}

}  // namespace
