// The walker against the real physics world in a closed room: the full loop floor, wall,
// ceiling, wall, floor with the body's up on each face's normal and the body never leaving a
// surface; rims of a block; legs that step and stay put while planted; the ground check; and
// the two-bone solver the legs use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WalkerTestRoom.h"
#include "platform/legwalk/LegIk.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestSupport.h"

namespace {

using vc::SurfaceWalker;
using vc::Vec3;

constexpr float kDt = 0.02f;

// The face a point near the room's shell belongs to, from the body's up.
std::string face_of(const Vec3& up) {
    if (up.y > 0.99f) return "floor";
    if (up.y < -0.99f) return "ceiling";
    if (up.z < -0.99f) return "north wall";
    if (up.z > 0.99f) return "south wall";
    if (up.x < -0.99f) return "east wall";
    if (up.x > 0.99f) return "west wall";
    return "";
}

struct WalkerRoom {
    vctest::World world;
    SurfaceWalker* walker = nullptr;
    explicit WalkerRoom(bool block = true, Vec3 at = {0.0f, 0.0f, 0.0f}) {
        vctest::build_walker_room(world.scene(), block);
        vc::GameObject& o = world.scene().create_object("Walker");
        o.transform().set_position(at + Vec3(0.0f, 0.1f, 0.0f));
        walker = &o.add_component<SurfaceWalker>();
        world.run(1);
    }
    vc::PhysicsWorld& physics() { return world.scene().system<vc::PhysicsWorld>(); }
    // Some surface within 1.5 body heights of the body centre, and none nearer than half of one:
    // holding on, not sunk in. (A ray would graze past the rim at an outer edge.)
    bool on_surface() {
        const Vec3 p = walker->transform().position();
        const float h = walker->body_height;
        return physics().check_sphere(p, h * 1.5f) && !physics().check_sphere(p, h * 0.5f);
    }
};

TEST(SurfaceWalker, WalksTheWholeLoopFloorWallCeilingWallFloor) {
    WalkerRoom room(false);
    SurfaceWalker& w = *room.walker;
    ASSERT_TRUE(w.holding_on());
    std::vector<std::string> faces;
    float worst_angle = 0.0f, worst_clearance = 0.0f;
    const float h = w.body_height;
    // Straight ahead all the way: north wall up, ceiling south, south wall down, floor north.
    float worst_turn = 0.0f, worst_jump = 0.0f;
    for (int i = 0; i < 1200; ++i) {
        const Vec3 up0 = w.up(), p0 = w.transform().position();
        w.walk(w.forward());
        w.step(kDt);
        // No jitter and no jumps: each step turns and moves the body only a little.
        worst_turn = std::max(worst_turn, vc::angle_between(up0, w.up()));
        worst_jump = std::max(worst_jump, vc::distance(p0, w.transform().position()));
        ASSERT_TRUE(w.holding_on()) << "let go at step " << i;
        ASSERT_TRUE(room.on_surface()) << "left the surface or sank into it at step " << i;
        if (w.mode() == SurfaceWalker::Mode::Grounded) {
            vc::RaycastHit hit;
            ASSERT_TRUE(room.physics().raycast(w.transform().position(), -w.up(), hit, 1.0f));
            worst_clearance = std::max(worst_clearance, std::abs(hit.distance - h));
            worst_angle = std::max(worst_angle, vc::angle_between(w.up(), hit.normal));
            const std::string f = face_of(w.up());
            if (!f.empty() && (faces.empty() || faces.back() != f)) faces.push_back(f);
        }
        // The object follows the walker's own pose.
        ASSERT_LT(vc::angle_between(w.transform().up(), w.up()), 0.5f);
    }
    const std::vector<std::string> want{"floor", "north wall", "ceiling", "south wall", "floor", "north wall"};
    ASSERT_GE(faces.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(faces.begin(), faces.begin() + 5),
              std::vector<std::string>(want.begin(), want.begin() + 5));
    EXPECT_LT(worst_angle, 3.0f);
    EXPECT_LT(worst_turn, 7.0f);  // a quarter turn spread over at least 13 steps
    EXPECT_LT(worst_jump, w.walk_speed * kDt * 1.2f);
    EXPECT_LT(worst_clearance, h * 0.05f);
}

TEST(SurfaceWalker, GoesOverTheRimsOfABlockAndDownTheFarSide) {
    // Start west of the block facing east: up its west side, over its top, down its east side.
    WalkerRoom room(true, {-0.2f, 0.0f, 0.0f});
    SurfaceWalker& w = *room.walker;
    w.place(w.transform().position(), vc::kUp, Vec3(1.0f, 0.0f, 0.0f));
    std::vector<std::string> seen;
    bool was_on_top = false;
    for (int i = 0; i < 500; ++i) {
        w.walk(w.forward());
        w.step(kDt);
        ASSERT_TRUE(w.holding_on()) << "let go at step " << i;
        ASSERT_TRUE(room.on_surface()) << "left the surface or sank into it at step " << i;
        const Vec3 p = w.transform().position();
        if (w.mode() == SurfaceWalker::Mode::Grounded && w.up().y > 0.99f && p.y > 0.85f) was_on_top = true;
        if (was_on_top && w.mode() == SurfaceWalker::Mode::Grounded && w.up().x > 0.99f) {
            EXPECT_NEAR(p.x, 1.5f + w.body_height, 1e-3f);
            return;  // on the block's east face, heading down
        }
    }
    FAIL() << "never came down the far side; on top: " << was_on_top;
}

TEST(SurfaceWalker, StandingStillIsStillAndTurnsOnlyWhenAsked) {
    WalkerRoom room(false);
    SurfaceWalker& w = *room.walker;
    const Vec3 p = w.transform().position();
    for (int i = 0; i < 50; ++i) w.step(kDt);
    EXPECT_LT(vc::distance(p, w.transform().position()), 1e-5f);
    // A goal behind: turn_speed 270 degrees per second at 0.02 s is 5.4 degrees a call.
    room.world.engine->time().set_in_fixed_step(true);
    const Vec3 f0 = w.forward();
    w.turn(-f0);
    EXPECT_NEAR(vc::angle_between(f0, w.forward()), w.turn_speed * kDt, 0.1f);
    room.world.engine->time().set_in_fixed_step(false);
}

TEST(SurfaceWalker, PlantedFeetStayPutAndLegsReplantAsTheBodyMoves) {
    WalkerRoom room(false);
    SurfaceWalker& w = *room.walker;
    ASSERT_EQ(w.legs().size(), 8u);
    std::vector<Vec3> before;
    for (int i = 0; i < 100; ++i) {
        before.clear();
        for (const auto& l : w.legs()) before.push_back(l.foot);
        w.walk(w.forward());
        w.step(kDt);
        for (std::size_t k = 0; k < w.legs().size(); ++k) {
            const auto& l = w.legs()[k];
            // A foot that neither stepped before nor steps now has not slid.
            if (!l.stepping && l.step_progress >= 1.0f && vc::distance(l.foot, before[k]) > 1e-5f) {
                // It may have just landed this step; then it sits on its target.
                EXPECT_LT(vc::distance(l.foot, l.target), 1e-5f) << "leg " << k << " slid at step " << i;
            }
            EXPECT_LT(vc::distance(l.foot, l.target), w.step_distance + w.walk_speed * w.step_time * 2.0f)
                << "leg " << k << " trails far behind its rest point at step " << i;
        }
    }
    for (std::size_t k = 0; k < w.legs().size(); ++k) {
        EXPECT_GE(w.legs()[k].steps, 3u) << "leg " << k << " never re-planted";
        EXPECT_TRUE(w.legs()[k].on_surface);
    }
    // The two groups take turns: never a leg of each in the air at once, unless overstretched.
    // (Checked in the gait itself; here the feet of one side alternate.)
    EXPECT_NE(w.legs()[0].group, w.legs()[1].group);
}

TEST(SurfaceWalker, WithoutTheGroundCheckItDropsFromTheCeilingToTheFloor) {
    WalkerRoom room(false, {0.0f, 0.0f, 0.0f});
    SurfaceWalker& w = *room.walker;
    w.place(Vec3(0.0f, vctest::kRoomHeight - 0.1f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), vc::kForward);
    ASSERT_TRUE(w.holding_on());
    ASSERT_LT(w.up().y, -0.99f);
    for (int i = 0; i < 10; ++i) w.step(kDt);
    EXPECT_GT(w.transform().position().y, vctest::kRoomHeight - 0.15f) << "held on while the check was on";
    w.set_ground_check(false);
    w.step(kDt);
    EXPECT_FALSE(w.holding_on());
    for (int i = 0; i < 100 && !w.holding_on(); ++i) w.step(kDt);
    ASSERT_TRUE(w.holding_on());
    EXPECT_NEAR(w.transform().position().y, w.body_height, 1e-3f);
    EXPECT_GT(w.up().y, 0.99f);
    // On the floor without the check it walks, but will not climb the wall it meets.
    for (int i = 0; i < 400; ++i) {
        w.walk(vc::kForward);
        w.step(kDt);
    }
    EXPECT_GT(w.up().y, 0.99f);
    EXPECT_LT(w.transform().position().z, vctest::kRoomHalf);
}

TEST(SurfaceWalker, WanderingForMinutesThroughCornersAndRimsNeverLetsGo) {
    // Headings at random angles meet the room's corners (three faces), the block's rims and
    // its corners at every angle. These two seeds once found a face sunk into at a room corner,
    // a box edge's blended normal, a turn onto a face past its end, a slide past an edge's end
    // and a rim crossed at a slant.
    for (std::uint32_t seed : {1u, 7u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        WalkerRoom room(true, {-1.0f, 0.0f, -1.0f});
        room.world.engine->random().seed(seed);
        room.walker->game_object().add_component<vc::SurfaceWanderer>();
        SurfaceWalker& w = *room.walker;
        std::set<std::string> faces;
        for (int i = 0; i < 60 * 240; ++i) {
            room.world.run(1);
            ASSERT_TRUE(w.holding_on()) << "let go at frame " << i;
            ASSERT_TRUE(room.on_surface())
                << "left the surface or sank into it at frame " << i << " at " << w.transform().position().x << ","
                << w.transform().position().y << "," << w.transform().position().z;
            if (w.mode() == SurfaceWalker::Mode::Grounded) faces.insert(face_of(w.up()));
        }
        EXPECT_GE(faces.size(), 3u) << "it should have wandered onto walls and the ceiling too";
    }
}

TEST(TwoBoneSolver, ReachesTargetsInRangeAndClampsTheRest) {
    struct Case {
        Vec3 target;
        bool reached;
    };
    const Vec3 hip(0.0f);
    const float a = 0.14f, b = 0.17f;
    const Case cases[] = {
        {{0.2f, -0.1f, 0.0f}, true},
        {{0.0f, -0.3f, 0.05f}, true},
        {{1.0f, 0.0f, 0.0f}, false},  // too far: the leg stretches towards it
        {{0.0f, 0.0f, 0.0f}, false},  // at the hip: folded as far as it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << "," << c.target.z);
        const auto s = vc::legwalk::solve_two_bone(hip, c.target, a, b, vc::kUp);
        EXPECT_EQ(s.reached, c.reached);
        EXPECT_NEAR(vc::distance(hip, s.knee), a, 1e-4f);
        EXPECT_NEAR(vc::distance(s.knee, s.foot), b, 1e-3f);
        if (c.reached) {
            EXPECT_LT(vc::distance(s.foot, c.target), 1e-4f);
            EXPECT_GT(s.knee.y, std::min(hip.y, c.target.y)) << "the knee bends away from the pole";
        }
    }
}

}  // namespace
