// The scripted run of the hero's powers in the sandbox ("--play powers"), headless: the football
// rolls into the street props and knocks some loose, the hero comes back on foot, flies up
// towards a raised aim point and lands once the flight ends, then runs up a wall beside it.
#include <gtest/gtest.h>

#include <regex>

#include "support/TestSupport.h"

namespace {

TEST(PowersRun, the_ball_knocks_props_loose_the_hero_flies_up_lands_and_runs_up_a_wall) {
    const vctest::GameRun r = vctest::run_game("--headless --scene sandbox --play powers --frames 1000");
    ASSERT_EQ(r.code, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex(R"(powers=(\w+) flight_peak=([0-9.]+) landed=(\w+) football_s=([0-9.]+) )"
                                             R"(ball_rolled=([0-9.]+) props_loose=(\d+)/(\d+) back_on_foot=(\w+) )"
                                             R"(wall_run=(\w+) wall_run_rise=([0-9.]+))")))
        << r.out;
    EXPECT_EQ(m[1], "done");
    EXPECT_GT(std::stof(m[2]), 5.0f) << "flight lifts the hero";
    EXPECT_EQ(m[3], "yes") << "and it comes down once the flight ends";
    // The ball is out from a second after the change until the change back, 4.8 s into the script.
    EXPECT_NEAR(std::stof(m[4]), 3.8f, 0.1f);
    EXPECT_GT(std::stof(m[5]), 5.0f) << "the ball rolls";
    EXPECT_GE(std::stoi(m[6]), 1) << "and knocks street props loose";
    EXPECT_EQ(std::stoi(m[7]), 5);
    EXPECT_EQ(m[8], "yes");
    // Beside a wall on its right, "Space" lifts the hero off the ground.
    EXPECT_EQ(m[9], "right");
    EXPECT_GT(std::stof(m[10]), 0.3f);
}

}  // namespace
