// The game run headless with its scripted players in the city: the first two missions played end
// to end, with their save files decodable afterwards; and the wanted level raised to three stars,
// the police sent, and the level cleared after its countdown; the play-through bot over the whole
// chain, and its soft-lock report.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "content/missions/PlayBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

TEST(StoryRun, plays_the_first_two_missions_and_leaves_a_decodable_file_per_mission) {
    vctest::TempDir dir;
    const auto run =
        vctest::run_game("--headless --scene first --play missions --frames 1800", vctest::GameRunOptions().in(dir));
    ASSERT_EQ(run.code, 0) << run.err;
    auto f = fields(run.out);
    EXPECT_EQ(f["done"], "1") << run.out;
    EXPECT_EQ(f["passed"].substr(0, 15), "01_The_Courier@") << run.out;
    EXPECT_NE(f["passed"].find(",02_Ambush_on_Fifth@"), std::string::npos) << run.out;
    // Rewards 500 and 800, and the 300 of the gang's bag.
    EXPECT_EQ(std::stoi(f["balance_after"]) - std::stoi(f["balance_before"]), 1600) << run.out;

    const std::pair<const char*, const char*> files[] = {{"01_The_Courier", "true"},
                                                         {"02_Ambush_on_Fifth", "true"},
                                                         {"03_Five_Wheels", "false"},
                                                         {"04_Wheels_of_Iron", "false"},
                                                         {"05_Three_Men", "false"}};
    for (const auto& [name, cleared] : files) {
        SCOPED_TRACE(name);
        const auto dump =
            vctest::run_game("--dump-save data/" + std::string(name) + ".dat", vctest::GameRunOptions().in(dir));
        ASSERT_EQ(dump.code, 0) << dump.err;
        EXPECT_NE(dump.out.find("\"serialized_data\""), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find("\"mission_clear_data\""), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find(std::string("\"value\": ") + cleared), std::string::npos) << dump.out;
    }

    // The next start goes on from the third mission: nothing of the first two is played again.
    const auto again =
        vctest::run_game("--headless --scene first --play missions --frames 60", vctest::GameRunOptions().in(dir));
    EXPECT_EQ(fields(again.out)["passed"], "none") << again.out;
}

TEST(StoryRun, three_stars_bring_the_police_and_the_level_clears_after_its_countdown) {
    const auto run = vctest::run_game("--headless --scene first --play wanted --frames 6000");
    ASSERT_EQ(run.code, 0) << run.err;
    auto f = fields(run.out);
    EXPECT_EQ(f["most_stars"], "3") << run.out;
    EXPECT_GE(std::stoi(f["officers_placed"]), 1) << run.out;
    EXPECT_GE(std::stoi(f["police_fighting_most"]), 1) << run.out;
    EXPECT_GT(std::stoi(f["hero_health_lost_with_police_in_range"]), 0) << run.out;
    EXPECT_EQ(f["done"], "1") << run.out;
    const std::string stars = f["stars_every_5s"];
    const auto three = stars.find('3');
    ASSERT_NE(three, std::string::npos) << run.out;
    EXPECT_NE(stars.find('0', three), std::string::npos) << "cleared after three stars: " << stars;
}

// The bot plays from a fresh folder as a player does: the menu, consent, the tutorial, one gun
// upgrade bought in the market, then the whole story with the player's controls only (walking on
// the navigation surface, driving along the streets, the lot filled, fights with the gun and the
// fists). The sanitizer build, several times slower, plays the first mission only; the run must
// show no soft-lock.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSlowBuild = true;
#else
constexpr bool kSlowBuild = false;
#endif

// Two runs of the city's people and traffic (seeds): one where the gun settles every fight, one
// where fighters come close enough for the combos too.
struct BotRun {
    const char* seed;
    bool punches;
};

class PlayBotRun : public ::testing::TestWithParam<BotRun> {};

TEST_P(PlayBotRun, from_a_fresh_folder_buys_an_upgrade_and_plays_the_mission_chain_to_its_end) {
    vctest::TempDir dir;
    const std::string frames = kSlowBuild ? "9000" : "70000";
    const auto run =
        vctest::run_game("--headless --play bot --seed " + std::string(GetParam().seed) + " --frames " + frames,
                         vctest::GameRunOptions().in(dir));
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    auto f = fields(run.out);
    EXPECT_NE(f["bot"], "stuck") << run.out;
    EXPECT_EQ(f["tutorial"], "9/9") << run.out;
    EXPECT_EQ(f["bot_upgrade"], "bought") << run.out;
    const std::string damage = f["bot_pistol_damage"];
    const auto gt = damage.find('>');
    ASSERT_NE(gt, std::string::npos) << run.out;
    EXPECT_GT(std::stoi(damage.substr(gt + 1)), std::stoi(damage.substr(0, gt))) << run.out;
    EXPECT_EQ(f["bot_missions"].substr(0, 15), "01_The_Courier:") << run.out;
    if (kSlowBuild) return;
    EXPECT_EQ(f["bot"], "done") << run.out;
    for (const char* name : {",02_Ambush_on_Fifth:", ",03_Five_Wheels:", ",04_Wheels_of_Iron:", ",05_Three_Men:"})
        EXPECT_NE(f["bot_missions"].find(name), std::string::npos) << name << " in " << run.out;
    EXPECT_EQ(f["bot_cars_delivered"], "5") << run.out;
    EXPECT_GT(std::stoi(f["bot_shots"]), 0) << run.out;
    if (GetParam().punches) {
        EXPECT_GT(std::stoi(f["bot_punches"]), 0) << run.out;
    }
    // Revives paid from the balance take a quarter each, so the balance may end lower: it is reported.
    EXPECT_NE(f["bot_balance"].find('>'), std::string::npos) << run.out;
}

// The sanitizer build plays the first mission of the first run only.
const BotRun kBotRuns[] = {{"1", false}, {"5", true}};
INSTANTIATE_TEST_SUITE_P(Seeds, PlayBotRun,
                         ::testing::ValuesIn(std::begin(kBotRuns),
                                             kSlowBuild ? std::begin(kBotRuns) + 1 : std::end(kBotRuns)));

// A bot that gets nowhere (here: no hero to play) is stuck after sixty seconds of game time, with
// the reason, and the run's exit code says so; a moment less is not yet a soft-lock.
TEST(PlayBot, sixty_seconds_without_progress_is_a_soft_lock) {
    content::missions::PlayBot::reset_record();
    vctest::World world;
    world.scene().create_object("Bot").add_component<content::missions::PlayBot>();
    world.run(59 * 60);
    EXPECT_TRUE(content::missions::PlayBot::record().stuck.empty());
    EXPECT_EQ(content::missions::PlayBot::exit_code(), 0);
    world.run(2 * 60);
    EXPECT_EQ(content::missions::PlayBot::record().stuck, "no_progress_for_60s_while_starting");
    EXPECT_EQ(content::missions::PlayBot::exit_code(), 1);
    const std::string summary = content::missions::PlayBot::summary(*world.engine);
    EXPECT_EQ(summary.rfind("bot=stuck reason=no_progress_for_60s_while_starting ", 0), 0u) << summary;
    content::missions::PlayBot::reset_record();
}

TEST(StoryRun, an_unknown_script_is_refused) {
    const auto run = vctest::run_game("--headless --scene first --play dance");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--play takes"), std::string::npos) << run.err;
}

}  // namespace
