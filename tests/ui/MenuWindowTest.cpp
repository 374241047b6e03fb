// The real windowed game on a fresh data folder, driven by the menu's scripted player pressing the
// buttons as touches would (--play menu): the consent panel over the menu, the loading bar
// filling, the city with the tutorial's first step; a start after consent was given and the
// tutorial finished shows neither.
// The pictures are 640x360; frames run at a fixed 1/60 s, so each frame number is one moment.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    // Share of the pixels in the box that pass `test`.
    template <class F>
    double share(int x0, int y0, int x1, int y1, F test) const {
        int n = 0, hit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++n) hit += test(at(x, y)) ? 1 : 0;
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

struct Shot {
    vctest::GameRun game;
    Picture pic;
};

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (vctest::shared_display().empty() && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no X server for the window test";
        std::filesystem::create_directories(dir.path() / "config" / "vigilcity");
        std::ofstream(dir.path() / "config" / "vigilcity" / "settings") << "touch_controls = false\n";
    }
    // A fresh install each time unless `data` names the same folder again.
    Shot shot(int frames, const std::string& data) {
        Shot r;
        const std::string png = (dir.path() / (data + std::to_string(frames) + ".png")).string();
        r.game = vctest::run_game("--play menu --frames " + std::to_string(frames) + " --size 640x360 --data-dir '" +
                                      (dir.path() / data).string() + "' --screenshot '" + png + "'",
                                  vctest::GameRunOptions().in(dir).on_display());
        int channels = 0;
        if (unsigned char* d = stbi_load(png.c_str(), &r.pic.w, &r.pic.h, &channels, 4)) {
            r.pic.rgba.assign(d, d + static_cast<std::size_t>(r.pic.w) * r.pic.h * 4);
            stbi_image_free(d);
        }
        return r;
    }
    vctest::TempDir dir;
};

TEST_F(MenuWindow, consent_then_the_loading_bar_then_the_city_with_its_tutorial) {
    // 3.2 s: the splash is gone, the consent panel is up with its Accept button.
    const Shot consent = shot(190, "a");
    ASSERT_EQ(consent.game.code, 0) << consent.game.err;
    ASSERT_FALSE(consent.pic.rgba.empty());
    EXPECT_NE(consent.game.out.find("scene=menu"), std::string::npos) << consent.game.out;
    EXPECT_GT(consent.pic.share(170, 235, 300, 265, orange), 0.8) << "the Accept button";
    EXPECT_LT(consent.pic.share(0, 0, 640, 360, orange), 0.2);

    // Accepted, offer collected, play, the city: a second later the bar fills (two thirds here).
    const Shot loading = shot(356, "b");
    ASSERT_FALSE(loading.pic.rgba.empty()) << loading.game.err;
    EXPECT_NE(loading.game.out.find("scene=menu"), std::string::npos) << loading.game.out;
    EXPECT_GT(loading.pic.share(145, 195, 370, 205, bar_yellow), 0.9) << "the filled part";
    EXPECT_LT(loading.pic.share(390, 195, 495, 205, bar_yellow), 0.05) << "the part still to fill";

    // The city, 1.3 s in: the tutorial's first step with its Continue button, the game paused.
    const Shot city = shot(460, "c");
    ASSERT_FALSE(city.pic.rgba.empty()) << city.game.err;
    EXPECT_NE(city.game.out.find("scene=first"), std::string::npos) << city.game.out;
    EXPECT_GT(city.pic.share(265, 212, 375, 240, orange), 0.8) << "the tutorial's Continue button";
}

TEST_F(MenuWindow, a_second_start_skips_consent_and_the_finished_tutorial) {
    // After a first play: consent given, the tutorial finished (the scripted player's run through
    // every step to these keys is the city tutorial's own test).
    {
        std::filesystem::create_directories(dir.path() / "d");
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(dir.path() / "d" / "progress.db"), "");
        ASSERT_TRUE(store.set_text("gdpr", "gdpr"));
        ASSERT_TRUE(store.set_text("Tutorial_ingame", "1"));
    }

    const Shot again = shot(190, "d");
    ASSERT_FALSE(again.pic.rgba.empty()) << again.game.err;
    EXPECT_LT(again.pic.share(170, 235, 300, 265, orange), 0.2) << "no consent panel";
    const Shot city = shot(460, "d");
    EXPECT_NE(city.game.out.find("scene=first"), std::string::npos) << city.game.out;
    EXPECT_LT(city.pic.share(265, 212, 375, 240, orange), 0.2) << "no tutorial step";
}

}  // namespace
