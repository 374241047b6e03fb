// The soak played in this process with short rounds: the bot's rounds and the plain run's
// alternate with their own lengths from a fresh folder, the summary reports the bot's rounds, and
// a cleared mission chain is set back to its first mission for the next bot round.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "app/Soak.h"
#include "content/Scenes.h"
#include "content/missions/PlayBot.h"
#include "foundation/Save_Playerpref.h"
#include "missions/Mission_Generic_System.h"
#include "platform/engine/Engine.h"
#include "support/TestSupport.h"

namespace {

// Each `key=value` pair becomes one entry: keys are lower-case letters and underscores, and a
// value runs to the next space or line end. So "soak round=1 script=bot" gives round → "1" and
// script → "bot", while the bare word "soak" is skipped. A key that appears twice keeps its last
// value.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    static const std::regex pair("([a-z_]+)=([^ \\n]+)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

// The lines of `text` that start with `prefix`.
std::vector<std::string> lines_with(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // `rfind(prefix, 0)` can match only at position 0, so this is a starts-with test that does not
    // scan the rest of the line.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// A fresh game for one test, saving into its own temporary folder. Member order matters: `dir` is
// declared before `engine`, so the folder outlives it, and `previous` is read before the
// constructor attaches the new store.
struct City {
    vctest::TempDir dir;
    std::unique_ptr<vc::Engine> engine;
    vc::KeyValueStore* previous = Save_Playerpref::attached();
    City() {
        vc::EngineConfig c;
        c.data_dir = dir.path();
        engine = std::make_unique<vc::Engine>(c);
        Save_Playerpref::attach(&engine->store());
        content::register_scenes(*engine);
    }
    ~City() {
        // `Save_Playerpref` holds a plain pointer to the engine's store, so once the engine is
        // gone the earlier store must be attached again for whatever runs next in this process.
        engine.reset();
        Save_Playerpref::attach(previous);
    }
};

}  // namespace

TEST(Soak, bot_and_plain_rounds_alternate_with_their_own_lengths_and_the_summary_reports_the_bot) {
    City city;
    app::SoakRun run;
    // 0.1 minutes is 6 seconds, yet the first round alone plays 10 seconds of game time and a
    // second must follow. The limit and the round lengths are therefore not counted on the same
    // clock.
    run.minutes = 0.1;
    run.sample_seconds = 0.25;
    run.rounds = {{"bot", 10.0, 5.0}, {"", 2.0}};
    std::ostringstream out, err;
    const int code = app::run_soak(*city.engine, run, out, err);
    EXPECT_EQ(err.str().find("pool"), std::string::npos) << err.str();
    EXPECT_NE(code, 2) << err.str();
    EXPECT_TRUE(content::missions::PlayBot::quit_when_over) << "put back after the soak";

    const std::vector<std::string> rounds = lines_with(out.str(), "soak round=");
    ASSERT_GE(rounds.size(), 2u) << out.str();
    int bot_rounds = 0;
    for (std::size_t i = 0; i + 1 < rounds.size(); ++i) {  // the last one may be cut by the time
        SCOPED_TRACE(rounds[i]);
        auto f = fields(rounds[i]);
        // Rounds follow the order of `run.rounds`, so even indexes are the bot's and odd ones the
        // plain run's.
        if (i % 2 == 0) {
            ++bot_rounds;
            EXPECT_EQ(f["script"], "bot");
            // The bot plays (the tutorial of a fresh folder first) and is neither done nor stuck yet.
            EXPECT_EQ(f["bot"], "unfinished");
            // 10 seconds at 60 frames a second; the plain round's 2 seconds give 120 in the same
            // way.
            EXPECT_EQ(f["frames"], "600");
            EXPECT_EQ(f["passed"], "0");
            EXPECT_EQ(f["chain_restarted"], "0");
            EXPECT_GT(std::stod(f["bot_seconds"]), 9.0);
        } else {
            // The empty script name is reported as "plain". The `bot` field is looked up with
            // `count`, because `[]` would insert it.
            EXPECT_EQ(f["script"], "plain");
            EXPECT_EQ(f["frames"], "120");
            EXPECT_FALSE(f.count("bot"));
        }
    }
    const std::vector<std::string> done = lines_with(out.str(), "soak done:");
    ASSERT_EQ(done.size(), 1u) << out.str();
    auto f = fields(done[0]);
    // At least, not exactly: the loop above leaves out the last round, which the summary may
    // count.
    EXPECT_GE(std::stoi(f["bot_rounds"]), bot_rounds);
    EXPECT_EQ(f["bot_missions_passed"], "0");
    EXPECT_EQ(f["bot_stuck_rounds"], "0");
    // One number for each bot round, joined by commas, so two rounds without a pass begin "0,0".
    EXPECT_EQ(f["bot_passed_per_round"].substr(0, 3), bot_rounds > 1 ? "0,0" : "0") << done[0];
    EXPECT_EQ(std::stoi(f["rounds"]), static_cast<int>(rounds.size()));
}

TEST(Soak, a_bot_round_after_a_cleared_chain_plays_it_again_from_the_first_mission) {
    City city;
    ASSERT_TRUE(city.engine->scenes().load_now("first"));
    missions::Mission_Generic_System* chain = missions::Mission_Generic_System::instance.get();
    ASSERT_NE(chain, nullptr);
    // Every mission is saved as passed, and the scene is loaded again so that the mission system
    // starts from those saves. The instance is fetched anew afterwards instead of using `chain`,
    // which belongs to the earlier load.
    for (const auto& m : chain->missions) chain->Save_ALL(m.mission_name, true);
    ASSERT_TRUE(city.engine->scenes().load_now("first"));
    ASSERT_EQ(missions::Mission_Generic_System::instance->current_mission(), -1) << "the chain is cleared";

    app::SoakRun run;
    run.minutes = 0.05;
    run.sample_seconds = 0.25;
    run.rounds = {{"bot", 2.0, 1.0}};
    std::ostringstream out, err;
    app::run_soak(*city.engine, run, out, err);
    const std::vector<std::string> rounds = lines_with(out.str(), "soak round=");
    ASSERT_GE(rounds.size(), 2u) << out.str();
    // Only the first round finds a cleared chain. It sets the chain back, so the second round has
    // nothing to restart and the summary counts one.
    EXPECT_EQ(fields(rounds[0])["chain_restarted"], "1") << rounds[0];
    EXPECT_EQ(fields(rounds[1])["chain_restarted"], "0") << rounds[1];
    EXPECT_EQ(fields(lines_with(out.str(), "soak done:").at(0))["chains_restarted"], "1") << out.str();
    ASSERT_NE(missions::Mission_Generic_System::instance.get(), nullptr);
    // Index 0 is the first mission, where -1 above meant that none was left.
    EXPECT_EQ(missions::Mission_Generic_System::instance->current_mission(), 0);
}
