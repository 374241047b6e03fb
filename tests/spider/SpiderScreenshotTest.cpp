// The spider scenes in the real windowed game under a virtual X server with software OpenGL:
// the spider drawn on the north wall (and, from a headless run of the same scene, standing on
// the wall), and the selection screen with its spider, play button and balance. Skipped only
// when no X server can be started here.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exit_code = -1;
    std::string out, err;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::map<std::string, std::string> fields;
    const unsigned char* px(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

GameRun run_game(const vctest::TempDir& dir, const std::string& scene, bool window) {
    GameRun r;
    const fs::path png = dir.path() / "shot.png";
    const fs::path cfg = dir.path() / "config";
    fs::create_directories(cfg / "vigilcity");
    std::ofstream(cfg / "vigilcity" / "settings") << "touch_controls = false\n";
    vctest::GameRunOptions options;
    options.in(dir);
    if (window) options.on_display();
    const vctest::GameRun run = vctest::run_game(
        "--scene '" + scene + "' " +
            (window ? "--frames 90 --size 640x360 --screenshot '" + png.string() + "'" : "--headless --frames 60"),
        options);
    r.exit_code = run.code;
    r.out = run.out;
    r.err = run.err;
    static const std::regex field(R"(([a-z_]+)=("[^"]*"|\S+))");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), field); it != std::sregex_iterator(); ++it) {
        r.fields[(*it)[1]] = (*it)[2];
    }
    int channels = 0;
    if (window) {
        if (unsigned char* data = stbi_load(png.string().c_str(), &r.width, &r.height, &channels, 4)) {
            r.rgba.assign(data, data + static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
            stbi_image_free(data);
        }
    }
    return r;
}

bool x_server_available() {
    return !vctest::shared_display().empty() || (std::system("command -v xvfb-run >/dev/null 2>&1") == 0 &&
                                                 std::system("xvfb-run -a true >/dev/null 2>&1") == 0);
}

int luminance(const unsigned char* p) {
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

// Pixels in a box around (x, y) darker than `below`: the spider's body and legs are near black.
int dark_pixels(const GameRun& r, int x, int y, int half, int below) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) n += luminance(r.px(x + dx, y + dy)) < below ? 1 : 0;
    }
    return n;
}

TEST(SpiderScreenshots, TheSpiderIsDrawnOnTheNorthWall) {
    vctest::TempDir headless_dir;
    const GameRun h = run_game(headless_dir, "spider_room_wall", false);
    ASSERT_EQ(h.exit_code, 0) << h.err;
    EXPECT_EQ(h.fields.count("spider_on") ? h.fields.at("spider_on") : "", "wall") << h.out;

    if (!x_server_available()) GTEST_SKIP() << "no X server for the window test";
    vctest::TempDir dir;
    GameRun r = run_game(dir, "spider_room_wall", true);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.width, 640) << r.err;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(r.fields["player_pixel"].c_str(), "%d,%d", &x, &y), 2) << r.out;
    EXPECT_NEAR(x, 320, 160);
    EXPECT_NEAR(y, 180, 120);
    // The wallpaper is light; the spider over it is dark.
    EXPECT_GT(dark_pixels(r, x, y, 20, 70), 40) << "no dark spider over the wall at " << x << "," << y;
    EXPECT_LT(dark_pixels(r, 60, 60, 20, 70), 10) << "the wall itself should be light";
}

TEST(SpiderScreenshots, TheSelectionScreenShowsASpiderThePlayButtonAndTheBalance) {
    if (!x_server_available()) GTEST_SKIP() << "no X server for the window test";
    vctest::TempDir dir;
    GameRun r = run_game(dir, "SpiderSelection 1", true);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.width, 640) << r.err;
    EXPECT_EQ(r.fields["scene"], "SpiderSelection");  // the summary's field stops at the space
    // The spider stands in the middle on its pedestal.
    EXPECT_GT(dark_pixels(r, 320, 150, 40, 50), 60);
    // The play button (orange) at the bottom middle.
    const unsigned char* play = r.px(320, 325);
    EXPECT_GT(play[0], 180);
    EXPECT_GT(play[0] - play[2], 100);
    // The balance panel top right is near black with yellow digits.
    int yellow = 0;
    for (int dx = -60; dx <= 60; ++dx) {
        for (int dy = -12; dy <= 12; ++dy) {
            const unsigned char* p = r.px(555 + dx, 30 + dy);
            yellow += p[0] > 180 && p[1] > 140 && p[2] < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 20) << "no balance digits";
}

}  // namespace

namespace {

// Rows of the screenshot from `y0` to `y1` whose pixels are all near black.
int black_rows(const GameRun& r, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y <= y1; ++y) {
        bool black = true;
        for (int x = 0; x < r.width && black; x += 8) black = luminance(r.px(x, y)) < 12;
        rows += black ? 1 : 0;
    }
    return rows;
}

TEST(SpiderScreenshots, TheOpeningCutSceneIsFramedByItsLetterboxBars) {
    if (!x_server_available()) GTEST_SKIP() << "no X server for the window test";
    vctest::TempDir dir;
    GameRun r = run_game(dir, "spider_house", true);  // 1.5 s in: the bars have slid in
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.width, 640) << r.err;
    ASSERT_EQ(r.height, 360);
    EXPECT_GT(black_rows(r, 0, 35), 30) << "no bar across the top";
    EXPECT_GT(black_rows(r, 300, 359), 30) << "no bar across the bottom";
    EXPECT_EQ(black_rows(r, 120, 240), 0) << "the house is seen between the bars";
    // The caption is light text on the lower bar.
    int light = 0;
    for (int y = 300; y < 360; ++y) {
        for (int x = 100; x < 540; ++x) light += luminance(r.px(x, y)) > 160 ? 1 : 0;
    }
    EXPECT_GT(light, 100) << "no caption on the lower bar";
}

}  // namespace
