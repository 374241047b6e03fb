/*
 * Runs a world for a counted number of frames and checks when timed calls, routines, physics steps
 * and scene loads take effect. In the timing tests one component keeps the record: game times of
 * calls, text from routine steps and a count of fixed updates. Frame counts are worked out from
 * 1/60 s a frame and placed a little before or after the due time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestSupport.h"

namespace {

struct Clockwork : vc::Component {
    std::vector<double> fired;     // game time of each "Tick"
    std::vector<std::string> log;  // routine steps
    int fixed_steps = 0;
    Clockwork() {
        bind("Tick", [this](const vc::OpArg&) { fired.push_back(time().time()); });
    }
    void fixed_update() override { ++fixed_steps; }

    vc::Routine game_wait(float seconds) {
        // Logged before the first wait, so it appears even if the routine is stopped right after
        // it starts.
        log.push_back("begin");
        co_await vc::wait_seconds(seconds);
        log.push_back("game");
    }
    vc::Routine real_wait(float seconds) {
        co_await vc::wait_real_seconds(seconds);
        log.push_back("real");
    }
    vc::Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await vc::next_frame();
            log.push_back("frame" + std::to_string(i));
        }
    }
    vc::Routine child() {
        co_await vc::wait_seconds(0.5f);
        log.push_back("child");
    }
    vc::Routine parent() {
        // Holds the parent until the child has run to its end, so "child" is logged first.
        co_await child();
        log.push_back("parent");
    }
};

struct Timing : ::testing::Test {
    vctest::World world;
    // Uses world, which must therefore stay declared above it: members are initialised in
    // declaration order.
    Clockwork* c = &world.scene().create_object("clock").add_component<Clockwork>();
    vc::Time& time() { return world.engine->time(); }
};

TEST_F(Timing, timed_call_fires_once_after_its_delay_in_game_time) {
    c->invoke("Tick", 1.0f);
    // 59 frames are about 0.983 s, just short of the delay; two more reach about 1.017 s.
    world.run(59);
    EXPECT_TRUE(c->fired.empty());
    world.run(2);
    ASSERT_EQ(c->fired.size(), 1u);
    EXPECT_GE(c->fired[0], 1.0);
    world.run(120);
    EXPECT_EQ(c->fired.size(), 1u);
}

TEST_F(Timing, time_scale_zero_holds_timed_calls_and_game_waits_but_not_real_waits_or_frames) {
    c->invoke("Tick", 0.5f);
    c->start_routine(c->game_wait(0.5f));
    c->start_routine(c->real_wait(0.5f));
    c->start_routine(c->frames());
    time().set_time_scale(0.0f);
    world.run(120);  // two real seconds, no game time
    EXPECT_TRUE(c->fired.empty());
    EXPECT_EQ(c->log, (std::vector<std::string>{"begin", "frame0", "frame1", "frame2", "real"}));
    EXPECT_EQ(c->fixed_steps, 0);  // no physics while frozen

    time().set_time_scale(1.0f);
    // 31 frames are about 0.517 s of game time, enough for both half-second delays that were
    // frozen.
    world.run(31);
    EXPECT_EQ(c->fired.size(), 1u);
    EXPECT_EQ(c->log.back(), "game");
}

TEST_F(Timing, slow_motion_stretches_game_waits_and_shortens_the_physics_step) {
    time().set_time_scale(0.1f);
    // Scaled along with the time scale, to 0.002 s, so physics keeps its rate per real second.
    time().set_fixed_delta_time(0.1f * 0.02f);
    c->invoke("Tick", 0.1f);  // one game tenth of a second = one real second
    // 50 frames give 50 / 60 * 0.1, about 0.083 s of game time, so the call is not yet due.
    world.run(50);
    EXPECT_TRUE(c->fired.empty());
    world.run(12);
    EXPECT_EQ(c->fired.size(), 1u);
    // 62 frames of 1/60 s at 0.1 is about 0.103 s of game time, so about 51 steps of 0.002 s.
    EXPECT_NEAR(c->fixed_steps, 51, 1);
}

TEST_F(Timing, physics_steps_follow_game_time_at_a_fixed_rate) {
    world.run(60);  // one second at 0.02 s per step
    EXPECT_NEAR(c->fixed_steps, 50, 1);
}

TEST_F(Timing, cancel_removes_only_the_named_call) {
    // The value -1 tells this call apart from "Tick", which records a game time.
    c->bind("Other", [this](const vc::OpArg&) { c->fired.push_back(-1.0); });
    c->invoke("Tick", 0.2f);
    c->invoke("Other", 0.2f);
    EXPECT_TRUE(c->is_invoking("Tick"));
    c->cancel_invoke("Tick");
    EXPECT_FALSE(c->is_invoking("Tick"));
    world.run(30);
    EXPECT_EQ(c->fired, (std::vector<double>{-1.0}));
}

TEST_F(Timing, routine_awaiting_a_routine_resumes_after_it_finishes) {
    c->start_routine(c->parent());
    // 20 frames are about 0.33 s, short of the child's 0.5 s; 40 are about 0.67 s.
    world.run(20);
    EXPECT_TRUE(c->log.empty());
    world.run(20);
    EXPECT_EQ(c->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Timing, switching_the_object_off_stops_its_routines_but_keeps_timed_calls) {
    c->start_routine(c->game_wait(0.5f));
    c->invoke("Tick", 0.5f);
    c->game_object().set_active(false);
    world.run(60);
    // The wait would have ended within these 60 frames, yet "game" is missing: the routine was
    // dropped, not paused.
    EXPECT_EQ(c->log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(c->fired.size(), 1u);
    EXPECT_EQ(world.scene().scheduler().routine_count(), 0u);
}

TEST_F(Timing, destroying_the_owner_drops_its_calls_and_routines) {
    c->start_routine(c->game_wait(0.5f));
    c->invoke("Tick", 0.5f);
    world.scene().destroy(c->game_object());
    world.run(60);  // must neither crash nor call into the freed component
    // The component is gone by now, so c must not be read here; the scheduler is asked instead.
    EXPECT_EQ(world.scene().scheduler().routine_count(), 0u);
}

TEST(SceneLoading, background_load_holds_at_ready_until_activation_is_allowed) {
    vctest::World world("menu");
    world.engine->scenes().register_scene("first", [](vc::Scene& s) { s.create_object("city"); });
    auto op = world.engine->scenes().load_async("first");
    ASSERT_TRUE(op);
    op->allow_scene_activation = false;
    world.run(10);
    // Progress stays at 0.9 for as long as activation is held, and the old scene remains current.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(world.scene().name(), "menu");
    op->allow_scene_activation = true;
    world.run(1);
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(world.scene().name(), "first");
    EXPECT_NE(world.scene().find("city"), nullptr);
    EXPECT_EQ(world.scene().build_index(), 1);
}

TEST(SceneLoading, load_by_index_happens_at_the_end_of_the_frame_and_unknown_names_are_refused) {
    vctest::World world("menu");
    // Registered with an empty builder; the scene can still be loaded.
    world.engine->scenes().register_scene("first", {});
    EXPECT_FALSE(world.engine->scenes().load("nowhere"));
    EXPECT_FALSE(world.engine->scenes().load(5));
    // Accepted by returning true, but the current scene changes only in the frame that follows.
    EXPECT_TRUE(world.engine->scenes().load(1));
    EXPECT_EQ(world.scene().name(), "menu");
    world.run(1);
    EXPECT_EQ(world.scene().name(), "first");
    EXPECT_TRUE(world.engine->scenes().reload());
    world.run(1);
    EXPECT_EQ(world.scene().name(), "first");
}

}  // namespace
