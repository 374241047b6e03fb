// The executable's refusals: they happen before any window opens, so no X server is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"

namespace {

struct GameRun {
    int code;
    std::string out, err;
};

GameRun run_game(const std::string& args) {
    vctest::TempDir dir;
    const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    // No DISPLAY: a refusal must come before the window is tried.
    const std::string cmd = "env -u DISPLAY XDG_CONFIG_HOME='" + dir.path().string() + "' '" VC_GAME_EXE "' " + args +
                            " --data-dir '" + (dir.path() / "data").string() + "' > '" + out + "' 2> '" + err + "'";
    const int rc = std::system(cmd.c_str());
    auto slurp = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(out), slurp(err)};
}

TEST(CommandLine, UnknownOptionsScenesAndSizesExitWithTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--scene nowhere --frames 1", "unknown scene \"nowhere\""},
        {"--headless --scene nowhere --frames 1", "unknown scene \"nowhere\""},
        {"--size 640by480 --frames 1", "WxH"},
        {"--frames -3", "--frames"},
        {"--headless --screenshot x.png", "--screenshot needs a window"},
        {"--frames 0 --screenshot x.png", "at least one frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun r = run_game(c.args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CommandLine, HelpListsTheWindowOptions) {
    const GameRun r = run_game("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--scene", "--size", "--fullscreen", "--screenshot", "--frames", "--headless", "--seed"}) {
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    }
}

TEST(CommandLine, HeadlessRunNeedsNoWindow) {
    const GameRun r = run_game("--headless --scene sandbox --frames 5");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("frames=5"), std::string::npos) << r.out;
}

}  // namespace
