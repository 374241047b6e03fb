// The executable's refusals: they happen before any window opens, so no X server is needed.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestSupport.h"

namespace {

using vctest::GameRun;
using vctest::run_game;

// Each row is one run of the executable: it must exit with 2 and print the row's message somewhere
// in its error output. The checks are EXPECTs inside a trace of the arguments, so a failing row
// names itself and the rows after it still run.
TEST(CommandLine, UnknownOptionsScenesAndSizesExitWithTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The numeric rows sit around the limits. 2147483647 is the largest signed 32-bit value;
    // 99999999999 is past it but fits in 64 bits, while the 23-digit number fits in neither, so
    // both sizes of overflow must be refused rather than wrapped. For the seed, 4294967296 is
    // 2^32, one more than the largest unsigned 32-bit value. The messages are matched as
    // substrings, so a row may quote just the part that matters to it.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--scene nowhere --frames 1", "unknown scene \"nowhere\""},
        {"--headless --scene nowhere --frames 1", "unknown scene \"nowhere\""},
        {"--size 640by480 --frames 1", "WxH"},
        {"--frames -3", "--frames"},
        {"--headless --screenshot x.png", "--screenshot needs a window"},
        {"--frames 0 --screenshot x.png", "at least one frame"},
        {"--frames abc", "--frames: expected a whole number from 0 to 2147483647"},
        {"--frames 99999999999", "--frames: expected a whole number"},
        {"--frames 99999999999999999999999", "--frames: expected a whole number"},
        {"--seed 4294967296", "--seed: expected a whole number from 0 to 4294967295"},
        {"--seed -4", "--seed: expected a whole number from 0 to 4294967295"},
        {"--scene '' --frames 1", "--scene needs a scene name (menu, sandbox"},
        {"--headless --scene '' --frames 1", "--scene needs a scene name"},
        {"--headless --frames 1 --data-dir ''", "--data-dir needs a folder"},
        {"--bench --screenshot x.png", "--bench draws nothing"},
        {"--record a.rec --replay b.rec", "--record and --replay cannot go together"},
        {"--bench --record a.rec", "--bench cannot record or replay"},
        {"--replay a.rec --seed 3", "--replay takes the seed and the scripted player from the recording"},
        {"--soak 1 --record a.rec", "--soak runs alone"},
        {"--soak 0", "--soak"},
        {"--headless --play cars --frames 1",
         "--play takes \"bot\", \"missions\", \"wanted\", \"car\", \"menu\", \"spider\", \"market\", \"store\" or "
         "\"powers\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun r = run_game(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One line of reason (which may list the scenes) and one of advice.
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_LT(r.err.size(), 400u) << r.err;
    }
}

// Help is a success: code 0, with the text on standard output rather than the error stream. The
// entries holding commas also pin the order and spelling of the scene list, so reordering its
// first three scenes or its end breaks this test.
TEST(CommandLine, HelpListsTheWindowOptions) {
    const GameRun r = run_game("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--scene", "--size", "--fullscreen", "--screenshot", "--frames", "--headless", "--seed",
                            "--bench", "Scenes: menu, sandbox, first, ", "spider_room, ", "SpiderSelection 1, ",
                            "render_debug (the first is the default)"}) {
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    }
}

// Both runs use the same folder, because the second half checks what a new run does with the log
// that the earlier one left.
TEST(CommandLine, HeadlessRunNeedsNoWindowAndKeepsTheDebugLogOffTheTerminal) {
    vctest::TempDir dir;
    const GameRun r = run_game("--headless --scene sandbox --frames 5", vctest::GameRunOptions().in(dir));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("frames=5"), std::string::npos) << r.out;
    // An exact match: a single stray line on the error stream fails the test, even when the run
    // itself succeeds.
    EXPECT_EQ(r.err, "");
    // The hero's wall ray names what it meets every frame: those lines are in the data folder's log.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "debug.log"));
    const GameRun again = run_game("--headless --scene sandbox --frames 1", vctest::GameRunOptions().in(dir));
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "debug.log.1")) << "the earlier run's log is kept";
}

// The warm-up of 120 frames is reported apart from the 30 asked for. The searched text stops at
// the equals signs, so the measured times themselves are not checked.
TEST(CommandLine, BenchTimesTheSceneAfterAWarmUp) {
    const GameRun r = run_game("--bench --scene sandbox --frames 30");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("bench scene=sandbox warmup=120 frames=30 median_ms="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" p95_ms="), std::string::npos) << r.out;
}

}  // namespace
