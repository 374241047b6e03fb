#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/motion/SplineMover.h"
#include "support/TestSupport.h"

using namespace vc;

namespace {

constexpr float kDt = 0.1f;

void expect_near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// An L-shaped path: 10 units along +X, then 10 along +Z; at 5 units a second.
class Mover : public testing::Test {
protected:
    SplineMover& make(PathShape shape, PathLoop loop = PathLoop::None) {
        GameObject& o = world.scene().create_object("dog");
        auto& m = o.add_component<SplineMover>();
        m.set_enabled(false);
        m.waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        m.speed = 5.0f;
        m.shape = shape;
        m.loop = loop;
        m.on_reached_end = [this] { ++ends; };
        m.set_enabled(true);  // play on enable
        return m;
    }
    Vec3 pos(const SplineMover& m) const { return m.transform().position(); }
    void frames(int n) { world.run(n, kDt); }

    vctest::World world;
    int ends = 0;
};

}  // namespace

TEST_F(Mover, walks_a_linear_path_at_its_speed_and_reports_the_end_once) {
    struct Ended : Component {
        Ended() {
            bind("walkaGain", [this](const OpArg&) { ++calls; });
        }
        int calls = 0;
    };
    SplineMover& m = make(PathShape::Linear);
    auto& ended = m.game_object().add_component<Ended>();
    m.reached_end_operation = "walkaGain";
    EXPECT_TRUE(m.is_moving());
    EXPECT_FLOAT_EQ(m.length(), 20.0f);
    frames(10);
    expect_near(pos(m), {5, 0, 0});
    EXPECT_EQ(m.current_waypoint(), 0);
    frames(15);
    expect_near(pos(m), {10, 0, 2.5f});
    EXPECT_EQ(m.current_waypoint(), 1);
    // Facing the way it walks (yaw only).
    expect_near(m.transform().forward(), {0, 0, 1});
    frames(15);
    expect_near(pos(m), {10, 0, 10});
    EXPECT_FALSE(m.is_moving());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ended.calls, 1);
    frames(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(Mover, pauses_until_resumed_or_for_a_time) {
    SplineMover& m = make(PathShape::Linear);
    frames(4);
    expect_near(pos(m), {2, 0, 0});
    m.pause();
    frames(20);
    expect_near(pos(m), {2, 0, 0});
    EXPECT_TRUE(m.is_paused());
    m.resume();
    frames(2);
    expect_near(pos(m), {3, 0, 0});

    // Pause for a time, by operation name as data does: 1 s of game time, then on again.
    m.game_object().send("Pause", OpArg(1.0f));
    frames(9);
    expect_near(pos(m), {3, 0, 0});
    frames(3);  // resumed within these frames
    EXPECT_FALSE(m.is_paused());
    EXPECT_GT(pos(m).x, 3.0f);

    // The timed pause is game time: a frozen game stays paused.
    m.pause(0.5f);
    world.engine->time().set_time_scale(0.0f);
    frames(20);
    EXPECT_TRUE(m.is_paused());
    world.engine->time().set_time_scale(1.0f);
    frames(6);
    EXPECT_FALSE(m.is_paused());

    // Disabled, it holds; enabled again, it carries on from there.
    const Vec3 here = pos(m);
    m.set_enabled(false);
    frames(5);
    expect_near(pos(m), here);
    m.set_enabled(true);
    frames(1);
    EXPECT_NEAR(glm::length(pos(m) - here), 0.5f, 1e-3f);
}

TEST_F(Mover, catmull_rom_passes_through_every_waypoint_at_an_even_speed) {
    SplineMover& m = make(PathShape::CatmullRom);
    EXPECT_GT(m.length(), 14.1f);  // longer than the chords would be if it cut the corner flat
    // Each waypoint lies on the curve.
    for (const Vec3& w : m.waypoints) {
        float best = 1e9f;
        for (float d = 0.0f; d <= m.length(); d += 0.01f) best = std::min(best, glm::length(m.point_at(d) - w));
        EXPECT_LT(best, 0.02f);
    }
    Vec3 prev = pos(m);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_NEAR(glm::length(pos(m) - prev), 0.5f, 0.02f);
        prev = pos(m);
    }
}

TEST_F(Mover, loops_and_ping_pongs_without_stopping) {
    SplineMover& loop = make(PathShape::Linear, PathLoop::Loop);
    EXPECT_NEAR(loop.length(), 20.0f + std::sqrt(200.0f), 1e-3f);  // closed back to the start
    frames(static_cast<int>(std::ceil(loop.length() / 0.5f)) + 2);
    EXPECT_TRUE(loop.is_moving());
    EXPECT_EQ(ends, 1);
    EXPECT_LT(loop.distance(), 2.0f);
    loop.stop();
    EXPECT_FALSE(loop.is_moving());

    ends = 0;
    SplineMover& pp = make(PathShape::Linear, PathLoop::PingPong);
    frames(42);  // 21 units: one unit back from the far end
    EXPECT_TRUE(pp.is_moving());
    EXPECT_EQ(ends, 1);
    expect_near(pos(pp), {10, 0, 9});
    expect_near(pp.transform().forward(), {0, 0, -1});
}
