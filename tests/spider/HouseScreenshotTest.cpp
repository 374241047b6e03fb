// The story house in the real windowed game under the shared virtual X server: the kitchen
// from the spider's view with the father walking his path along the counter, seen at two
// moments, so the picture shows both the house and a person moving on a path.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int code = -1;
    std::string err;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Shot house_at(int frames) {
    vctest::TempDir dir;
    const fs::path png = dir.path() / "house.png";
    fs::create_directories(dir.path() / "config" / "vigilcity");
    std::ofstream(dir.path() / "config" / "vigilcity" / "settings") << "touch_controls = false\n";
    const vctest::GameRun run = vctest::run_game("--scene spider_house --frames " + std::to_string(frames) +
                                                     " --size 640x360 --screenshot '" + png.string() + "'",
                                                 vctest::GameRunOptions().in(dir).on_display());
    Shot s;
    s.code = run.code;
    s.err = run.err;
    int channels = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &s.width, &s.height, &channels, 4)) {
        s.rgba.assign(data, data + static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
        stbi_image_free(data);
    }
    return s;
}

// The father's green clothes: how many pixels, and where their middle is.
struct Blob {
    int pixels = 0;
    double x = 0.0, y = 0.0;
};

Blob green(const Shot& s) {
    Blob b;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
            if (p[1] > p[0] + 40 && p[1] > p[2] + 25) {
                ++b.pixels;
                b.x += x;
                b.y += y;
            }
        }
    }
    if (b.pixels > 0) {
        b.x /= b.pixels;
        b.y /= b.pixels;
    }
    return b;
}

// Warm wood-brown pixels in the lower half: the kitchen floor.
int floor_pixels(const Shot& s) {
    int n = 0;
    for (int y = s.height / 2; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
            n += p[0] > 110 && p[0] > p[1] + 25 && p[1] > p[2] + 15 ? 1 : 0;
        }
    }
    return n;
}

TEST(HouseScreenshots, TheKitchenShowsTheFatherWalkingAwayAlongHisPath) {
    if (vctest::shared_display().empty() && std::system("xvfb-run -a true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no X server for the window test";
    }
    // The opening plays for the first 3 seconds; level 1 starts after it.
    const Shot near = house_at(240);
    const Shot far = house_at(360);
    ASSERT_EQ(near.code, 0) << near.err;
    ASSERT_EQ(far.code, 0) << far.err;
    ASSERT_EQ(near.width, 640);
    ASSERT_EQ(far.width, 640);
    EXPECT_GT(floor_pixels(near), 640 * 180 / 3) << "the kitchen floor fills the lower half";
    const Blob a = green(near), b = green(far);
    // He walks along the counter on the right, away from the spider.
    EXPECT_GT(a.pixels, 1500) << "the father in view";
    EXPECT_GT(a.x, 400.0);
    EXPECT_GT(b.pixels, 200);
    EXPECT_LT(b.pixels, a.pixels * 2 / 3) << "further away he looks smaller";
    EXPECT_LT(b.y, a.y - 20.0) << "and higher up the picture";
}

}  // namespace
