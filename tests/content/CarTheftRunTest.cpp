// The plain headless run of the city with its scripted car thief: a traffic car is stopped, the
// hero walks to it, pulls the driver out, drives one loop of the car's block under the chase
// camera and gets out; the summary says how far it drove. The story runs have no thief, and
// "--play car" stops once the hero sits at the wheel.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "support/TestSupport.h"

namespace {

std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> f;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq != std::string::npos) f[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return f;
}

TEST(CarTheftRun, the_city_run_takes_a_car_drives_a_block_and_gets_out) {
    const auto run = vctest::run_game("--headless --scene first --frames 3600");
    ASSERT_EQ(run.code, 0) << run.err;
    auto f = fields(run.out);
    EXPECT_EQ(f["car_theft"], "done") << run.out;
    EXPECT_EQ(f["cars_taken"], "1");
    const std::string loop = f["loop_nodes"];
    const auto slash = loop.find('/');
    ASSERT_NE(slash, std::string::npos) << run.out;
    EXPECT_EQ(loop.substr(0, slash), loop.substr(slash + 1)) << "the whole loop";
    // A block is about 40 units a side; the loop runs round it.
    EXPECT_GT(std::stof(f["distance_driven"]), 100.0f) << run.out;

    const auto story = vctest::run_game("--headless --scene first --play missions --frames 60");
    EXPECT_EQ(fields(story.out).count("car_theft"), 0u) << story.out;
}

TEST(CarTheftRun, play_car_takes_a_car_and_leaves_the_wheel_to_the_player) {
    const auto run = vctest::run_game("--headless --scene first --play car --frames 1200");
    ASSERT_EQ(run.code, 0) << run.err;
    auto f = fields(run.out);
    EXPECT_EQ(f["car_theft"], "done") << run.out;
    EXPECT_EQ(f["cars_taken"], "1");
    EXPECT_EQ(f["distance_driven"], "0.0") << "nobody touched the controls";
}

}  // namespace
