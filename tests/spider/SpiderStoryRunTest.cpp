// The story house in the real executable, headless, each on its own fresh data folder: the short
// scripted player ends level 1 and the next start restores level 2 with no cut-scene; the level
// bot plays all five levels through its input in one run, and the next start is free play.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "support/TestSupport.h"

namespace {

using Fields = std::map<std::string, std::string>;

// The summary's fields; a missing one reads as empty.
Fields summary(const vctest::TempDir& dir, const std::string& args) {
    const vctest::GameRun run =
        vctest::run_game("--headless --scene spider_house --seed 7 " + args, vctest::GameRunOptions().in(dir));
    EXPECT_EQ(run.code, 0) << run.err;
    Fields fields;
    static const std::regex field(R"(([a-z_]+)=(\S+))");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), field); it != std::sregex_iterator(); ++it) {
        fields[(*it)[1]] = (*it)[2];
    }
    return fields;
}

TEST(SpiderStoryRun, LevelOneEndsAndTheNextStartPlaysLevelTwoWithoutTheOpening) {
    vctest::TempDir dir;
    auto first = summary(dir, "--frames 60");
    EXPECT_EQ(first["spider_cutscene"], "on");
    EXPECT_EQ(first["spider_playing"], "none") << "level 1 comes out when the opening ends";
    first = summary(dir, "--frames 1500");
    EXPECT_EQ(first["spider_completed"], "1");
    EXPECT_EQ(first["spider_level"], "2");
    auto second = summary(dir, "--frames 60");
    EXPECT_EQ(second["spider_cutscene"], "off");
    EXPECT_EQ(second["spider_playing"], "Level2");
    EXPECT_EQ(second["spider_level"], "2");
}

TEST(SpiderStoryRun, TheBotFinishesAllFiveLevelsInOneRunAndFreePlayIsRestoredNextTime) {
    vctest::TempDir dir;
    Fields run = summary(dir, "--play spider --frames 20000");
    EXPECT_EQ(run["spider_bot_continues"], "5");
    EXPECT_EQ(run["spider_level"], "6");
    EXPECT_EQ(run["spider_playing"], "FreeMode");
    Fields next = summary(dir, "--frames 60");
    EXPECT_EQ(next["spider_playing"], "FreeMode");
    EXPECT_EQ(next["spider_cutscene"], "off");
}

}  // namespace
