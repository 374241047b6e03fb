/*
 * Checks random numbers, the wall clock and input state by direct calls, with no world running.
 * Fixed seeds make the random tests repeatable. The input test steps frames by hand through
 * end_frame, which ends the pressed state and zeroes the mouse delta but keeps held buttons and
 * ordinary axes.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/input/Input.h"

namespace {

TEST(Random, whole_ranges_exclude_the_maximum_and_float_ranges_include_both_ends) {
    vc::Random r(3);
    bool saw_min = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(500, 2000);
        ASSERT_GE(v, 500);
        ASSERT_LT(v, 2000);
        saw_min |= v == 500;
        const float f = r.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(r.inside_unit_sphere()), 1.0f);
    }
    // With 1500 possible values, 2000 even draws hit 500 about 1.3 times on average; the fixed
    // seed keeps the result the same on each run.
    EXPECT_TRUE(saw_min);
    EXPECT_EQ(r.range(4, 4), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.range(4, 1), 4);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, reseeding_repeats_the_sequence) {
    vc::Random a(99);
    vc::Random b(1);
    b.seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

TEST(Random, wall_clock_milliseconds_can_be_injected) {
    vc::WallClock clock;
    const int real = clock.millisecond();
    EXPECT_GE(real, 0);
    EXPECT_LT(real, 1000);
    clock.set_source([] { return 437; });
    EXPECT_EQ(clock.millisecond(), 437);
}

TEST(Input, pressed_and_released_hold_for_one_frame) {
    vc::Input in;
    in.set_button("Run", true);
    EXPECT_TRUE(in.button("Run"));
    EXPECT_TRUE(in.button_pressed("Run"));
    in.end_frame();
    EXPECT_TRUE(in.button("Run"));
    EXPECT_FALSE(in.button_pressed("Run"));
    in.set_button("Run", false);
    EXPECT_TRUE(in.button_released("Run"));
    EXPECT_FALSE(in.button("run"));  // names are exact
    in.set_axis("Mouse X", 3.0f);
    in.set_axis("Horizontal", 1.0f);
    in.end_frame();
    EXPECT_EQ(in.axis("Mouse X"), 0.0f);  // deltas reset each frame
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
}

}  // namespace
