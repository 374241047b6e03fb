// The real windowed game on a fresh data folder, played with the pointer as a person would: real
// clicks (xdotool) on the consent panel's Accept, Play and the city, then the loading bar and the
// tutorial's first step; pictures of the window are taken while it runs (import). Each moment is
// waited for by looking at the window, so a slow machine only makes it slower. The test has an X
// server of its own: on the shared one another test's game takes the pointer (a locked cursor grabs
// it) or maps a window over this one, and a click goes astray. A second start in the same folder
// shows the menu without the consent panel.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Share of the pixels in the box that pass `test`.
    template <class F>
    double share(int x0, int y0, int x1, int y1, F test) const {
        int n = 0, hit = 0;
        for (int y = y0; y < y1 && y < h; ++y) {
            for (int x = x0; x < x1 && x < w; ++x, ++n)
                hit += test(&rgba[(static_cast<std::size_t>(y) * w + x) * 4]) ? 1 : 0;
        }
        return n ? static_cast<double>(hit) / n : 0.0;
    }
};

bool orange(const unsigned char* p) {
    return p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] < 70;
}
bool bar_yellow(const unsigned char* p) {
    return p[0] > 200 && p[1] > 140 && p[2] < 80;
}

// Where things are in the 640x360 window.
struct Box {
    int x0, y0, x1, y1;
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};
constexpr Box kAccept{170, 235, 300, 265};
constexpr Box kPlay{245, 140, 395, 180};
constexpr Box kCity{200, 137, 440, 172};
constexpr Box kBarStart{145, 195, 160, 205};
constexpr Box kContinue{265, 212, 375, 240};

int sh(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class MenuClicks : public ::testing::Test {
protected:
    void SetUp() override {
        if (sh("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null") != 0)
            GTEST_SKIP() << "needs Xvfb, xdotool and imagemagick's import";
        fs::create_directories(dir_.path() / "config" / "vigilcity");
        start_server();
    }
    void TearDown() override {
        stop();
        if (!server_pid_.empty()) sh("kill " + server_pid_ + " 2>/dev/null");
        // VC_TEST_PICTURES=DIR keeps the pictures to look at.
        if (const char* keep = std::getenv("VC_TEST_PICTURES")) {
            std::error_code ec;
            fs::create_directories(keep, ec);
            for (const auto& f : fs::directory_iterator(dir_.path(), ec)) {
                if (f.path().extension() == ".png")
                    fs::copy_file(f.path(), fs::path(keep) / f.path().filename(), fs::copy_options::overwrite_existing,
                                  ec);
            }
        }
    }

    // Xvfb picks a free display and writes its number once it takes connections.
    void start_server() {
        const fs::path d = dir_.path();
        sh("setsid Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>'" + (d / "display").string() +
           "' </dev/null >/dev/null 2>&1 & echo $! > '" + (d / "xpid").string() + "'");
        server_pid_ = trimmed(vctest::read_file(d / "xpid"));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            const std::string n = vctest::read_file(d / "display");
            if (!n.empty() && n.back() == '\n') {
                display_ = ":";
                display_ += trimmed(n);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "Xvfb did not start";
    }
    static std::string trimmed(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }

    void start() {
        ASSERT_FALSE(display_.empty());
        const fs::path d = dir_.path();
        const std::string pid = (d / "pid").string();
        sh("cd '" + d.string() + "' && env DISPLAY=" + display_ + " XDG_CONFIG_HOME='" + (d / "config").string() +
           "' LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 '" + vctest::game_exe() +
           "' --size 640x360 --data-dir '" + (d / "data").string() + "' > run.out 2> run.err & echo $! > '" + pid +
           "'");
        pid_ = trimmed(vctest::read_file(pid));
        ASSERT_FALSE(pid_.empty());
        const std::string found = (d / "window").string();
        ASSERT_EQ(sh("DISPLAY=" + display_ + " timeout 60 xdotool search --sync --onlyvisible --pid " + pid_ +
                     " 2>/dev/null | head -n1 > '" + found + "'"),
                  0);
        window_ = trimmed(vctest::read_file(found));
        ASSERT_FALSE(window_.empty()) << vctest::read_file(d / "run.err");
    }
    void stop() {
        if (pid_.empty()) return;
        sh("kill " + pid_ + " 2>/dev/null");
        for (int i = 0; i < 100 && sh("kill -0 " + pid_ + " 2>/dev/null") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pid_.clear();
    }
    int xdo(const std::string& args) { return sh("DISPLAY=" + display_ + " xdotool " + args + " >/dev/null 2>&1"); }
    void click(const Box& b) {
        xdo("windowraise " + window_);
        xdo("mousemove --window " + window_ + " " + std::to_string(b.cx()) + " " + std::to_string(b.cy()) + " click 1");
    }
    Picture grab(const std::string& name) {
        Picture p;
        const std::string png = (dir_.path() / (name + ".png")).string();
        if (sh("DISPLAY=" + display_ + " import -window " + window_ + " '" + png + "' 2>/dev/null") != 0) return p;
        int channels = 0;
        if (unsigned char* d = stbi_load(png.c_str(), &p.w, &p.h, &channels, 4)) {
            p.rgba.assign(d, d + static_cast<std::size_t>(p.w) * p.h * 4);
            stbi_image_free(d);
        }
        return p;
    }
    // Clicks `b` until `seen` holds (true) or 90 s pass (false). A click is only repeated while the
    // picture it was meant for still stands after 10 s (`before`), so a click that was taken is
    // never given twice.
    bool click_until(const Box& b, const std::string& name, const std::function<bool(const Picture&)>& before,
                     const std::function<bool(const Picture&)>& seen) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < until) {
            click(b);
            if (wait_for(name, seen, std::chrono::seconds(10))) return true;
            const Picture p = grab(name + "_before");
            if (p.rgba.empty() || !before(p)) return wait_for(name, seen);
        }
        return false;
    }
    // Looks at the window until `seen` holds (true) or `limit` passes (false); the last picture is
    // kept as NAME.png.
    bool wait_for(const std::string& name, const std::function<bool(const Picture&)>& seen,
                  std::chrono::seconds limit = std::chrono::seconds(90)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            const Picture p = grab(name);
            if (!p.rgba.empty() && seen(p)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return false;
    }
    static bool lit(const Picture& p, const Box& b, bool (*test)(const unsigned char*)) {
        return p.share(b.x0, b.y0, b.x1, b.y1, test) > 0.8;
    }

    vctest::TempDir dir_;
    std::string display_, server_pid_, pid_, window_;
};

TEST_F(MenuClicks, accept_play_the_city_the_loading_bar_and_the_first_step_then_no_consent_again) {
    start();
    const auto consent = [](const Picture& p) { return lit(p, kAccept, orange); };
    ASSERT_TRUE(wait_for("menu_consent", consent)) << "the consent panel over the menu";
    const auto menu = [](const Picture& p) { return lit(p, kPlay, orange) && !lit(p, kAccept, orange); };
    ASSERT_TRUE(click_until(kAccept, "menu", consent, menu)) << "the menu with Play, consent gone";
    const auto selection = [](const Picture& p) { return lit(p, kCity, orange); };
    ASSERT_TRUE(click_until(kPlay, "selection", menu, selection)) << "the city's button";
    ASSERT_TRUE(click_until(kCity, "loading", selection, [](const Picture& p) {
        return lit(p, kBarStart, bar_yellow) && !lit(p, kContinue, orange);
    })) << "the loading bar filling";
    const auto step = [](const Picture& p) { return lit(p, kContinue, orange); };
    ASSERT_TRUE(wait_for("tutorial", step)) << "the tutorial's first step in the city";
    EXPECT_TRUE(click_until(kContinue, "playing", step, [&](const Picture& p) { return !step(p); }))
        << "Continue takes the step away";
    stop();
    const vctest::GameRun store =
        vctest::run_game("--dump-store --data-dir '" + (dir_.path() / "data").string() + "'", {});
    EXPECT_NE(store.out.find("\"gdpr\" text \"gdpr\""), std::string::npos) << store.out;
    EXPECT_NE(store.out.find("\"tut_welcome\" text \"tut_welcome\""), std::string::npos) << store.out;

    // The second start: the menu's Play shows with no consent panel over it.
    start();
    ASSERT_TRUE(wait_for("menu_again", [](const Picture& p) { return lit(p, kPlay, orange); }));
    EXPECT_FALSE(lit(grab("menu_again"), kAccept, orange)) << "no consent panel once accepted";
}

}  // namespace
