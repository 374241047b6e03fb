// The market in the real game, opened and gone through by its scripted player (--play market):
// headless, its summary says which tab is up; windowed, the picture shows the room with the
// preview model on the left and the clothes tab with a swatch of every outfit on the right.
// Pictures are 640x360; frames run at a fixed 1/60 s, so each frame number is one moment.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "support/TestSupport.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
    template <class F>
    double share(int x0, int y0, int x1, int y1, F test) const {
        int n = 0, hit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++n) hit += test(at(x, y)) ? 1 : 0;
        }
        return n ? static_cast<double>(hit) / n : 0.0;
    }
};

TEST(MarketRun, the_scripted_player_opens_the_market_and_goes_through_its_tabs) {
    vctest::TempDir dir;
    const vctest::GameRun run = vctest::run_game(
        "--headless --scene first --play market --frames 330 --data-dir '" + (dir.path() / "d").string() + "'", {});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("market=open market_tab=guns market_reels=1 market_preview=hero_suit_red"),
              std::string::npos)
        << run.out;
}

TEST(MarketWindow, shows_the_room_the_preview_model_and_every_outfit_on_the_clothes_tab) {
    if (vctest::shared_display().empty() && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no X server for the window test";
    vctest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "config" / "vigilcity");
    std::ofstream(dir.path() / "config" / "vigilcity" / "settings") << "touch_controls = false\n";
    // 2.8 s: the market opened at 1.1 s and the clothes tab at 2 s.
    const std::string png = (dir.path() / "market.png").string();
    const vctest::GameRun run =
        vctest::run_game("--scene first --play market --frames 170 --size 640x360 --data-dir '" +
                             (dir.path() / "d").string() + "' --screenshot '" + png + "'",
                         vctest::GameRunOptions().in(dir).on_display());
    ASSERT_EQ(run.code, 0) << run.err;
    Picture pic;
    int channels = 0;
    unsigned char* d = stbi_load(png.c_str(), &pic.w, &pic.h, &channels, 4);
    ASSERT_NE(d, nullptr) << run.out << run.err;
    pic.rgba.assign(d, d + static_cast<std::size_t>(pic.w) * pic.h * 4);
    stbi_image_free(d);
    ASSERT_EQ(pic.w, 640);

    const auto dark = [](const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] < 50; };
    const auto red = [](const unsigned char* p) { return p[0] > 110 && p[1] < 60 && p[2] < 60; };
    const auto gold = [](const unsigned char* p) { return p[0] > 150 && p[1] > 100 && p[2] < 90; };
    const auto blue = [](const unsigned char* p) { return p[2] > p[0] + 40; };
    const auto button_blue = [](const unsigned char* p) { return p[0] < 80 && p[1] > 90 && p[2] > 180; };
    EXPECT_GT(pic.share(0, 0, 640, 5, dark), 0.9) << "the market's top bar";
    EXPECT_GT(pic.share(130, 12, 210, 28, button_blue), 0.6) << "the Guns tab button";
    EXPECT_GT(pic.share(95, 60, 165, 270, red), 0.25) << "the preview model in its red suit, on the left";
    EXPECT_GT(pic.share(348, 96, 376, 122, red), 0.3) << "the red suit's swatch";
    EXPECT_GT(pic.share(348, 204, 376, 230, gold), 0.5) << "the gold suit's swatch";
    EXPECT_GT(pic.share(492, 204, 520, 230, blue), 0.8) << "the blue suit's swatch";
    EXPECT_GT(pic.share(492, 96, 520, 122, dark), 0.4) << "the black suit's swatch";
}

}  // namespace
