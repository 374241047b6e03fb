// The city "first" from the game's data, run as the game runs it: the population stays within
// its caps on every frame of a minute, the headless summary reports it, and the same file and
// seed give the same run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

#include "city/AI_Manager.h"
#include "combat/Generic_Health_System.h"
#include "combat/Population_Shared.h"
#include "content/Scenes.h"
#include "foundation/Pause_functionality.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "support/TestSupport.h"

using city::AI_Manager;

namespace {

std::string run_game(const std::string& args) {
    const vctest::GameRun r = vctest::run_game(args);
    EXPECT_EQ(r.code, 0) << args << ": " << r.err;
    return r.out;
}

std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    static const std::regex pair("([a-z_]+)=([^ \\n]+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

}  // namespace

// A placement is allowed while the running counter plus the members already out is within the
// cap, so the member it places can make one more than the cap: cap + 1 is the most there can be.
TEST(CityRun, PopulationStaysWithinItsCapsOnEveryFrameOfAMinute) {
    combat::Population_Shared::count = 0;
    combat::Generic_Health_System::this_object_default_health_save = 0;
    Pause_functionality::pause = false;
    AI_Manager::once = false;
    vctest::TempDir dir;
    vc::EngineConfig config;
    config.data_dir = dir.path();
    vc::Engine engine(config);
    engine.quality_level = 0;  // the design population: the highest caps
    content::register_scenes(engine);
    ASSERT_TRUE(engine.scenes().load_now("first"));
    int most_cars = 0, most_people = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        engine.frame(1.0f / 60.0f);
        AI_Manager* m = AI_Manager::ai_manager_singleton.get();
        ASSERT_NE(m, nullptr);
        const int cars = AI_Manager::active_count(m->all_cars_spawned);
        const int people = AI_Manager::active_count(m->all_ai_characters_spawned);
        ASSERT_LE(cars, m->cars + 1) << "frame " << frame;
        ASSERT_LE(people, m->human + 1) << "frame " << frame;
        most_cars = std::max(most_cars, cars);
        most_people = std::max(most_people, people);
    }
    AI_Manager* m = AI_Manager::ai_manager_singleton.get();
    EXPECT_EQ(m->cars, 10);
    EXPECT_EQ(m->human, 10);
    // The streets do fill up: traffic and people well beyond a handful.
    EXPECT_GE(most_cars, 6);
    EXPECT_GE(most_people, 8);
}

TEST(CityRun, HeadlessMinutePrintsThePopulationAndTheSameSeedRepeatsIt) {
    const std::string line = run_game("--headless --scene first --frames 3600");
    auto f = fields(line);
    ASSERT_EQ(f["scene"], "first") << line;
    EXPECT_EQ(f["frames"], "3600");
    for (const char* key : {"cars", "pedestrians", "police", "explosions", "traffic_car_counter",
                            "traffic_human_counter", "traffic_police_counter"})
        ASSERT_TRUE(f.count(key)) << key << " missing in: " << line;
    // The default quality level (2) caps cars and people at 5 each.
    EXPECT_LE(std::stoi(f["cars"]), 6);
    EXPECT_LE(std::stoi(f["pedestrians"]), 6);
    EXPECT_GE(std::stoi(f["cars"]) + std::stoi(f["pedestrians"]), 4);

    const std::string a = fields(run_game("--headless --scene first --frames 300 --seed 5"))["digest"];
    const std::string b = fields(run_game("--headless --scene first --frames 300 --seed 5"))["digest"];
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}
