// The windowed game with the story's scripted player: a dialogue being typed is on screen in its
// box above the middle, light letters on the dark backdrop.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "support/TestSupport.h"

namespace {

int luminance(const unsigned char* p) {
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST(DialogueScreenshot, a_typed_line_shows_in_the_dialogue_box) {
    vctest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "config" / "vigilcity");
    std::ofstream(dir.path() / "config" / "vigilcity" / "settings") << "touch_controls = false\n";
    const std::string png = (dir.path() / "shot.png").string();
    const auto run =
        vctest::run_game("--scene first --play missions --frames 90 --size 640x360 --screenshot '" + png + "'",
                         vctest::GameRunOptions().in(dir).on_display());
    ASSERT_EQ(run.code, 0) << run.err;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    // The box: 430 x 75 pixels, centred across, 85 pixels above the middle (rows 57 to 132).
    int dark = 0, light = 0, total = 0;
    for (int y = 62; y < 128; ++y) {
        for (int x = 110; x < 530; ++x) {
            const int l = luminance(&data[(static_cast<std::size_t>(y) * w + x) * 4]);
            dark += l < 60 ? 1 : 0;
            light += l > 170 ? 1 : 0;
            ++total;
        }
    }
    stbi_image_free(data);
    EXPECT_GT(dark, total * 6 / 10) << "the backdrop fills the box";
    EXPECT_GT(light, 80) << "letters are typed in it";
    EXPECT_LT(light, total / 5);
}

}  // namespace
