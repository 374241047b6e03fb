// The story house in the real windowed game under the shared virtual X server, each run on a
// fresh folder: the kitchen from the spider's view with the father strolling his path along the
// north wall, and, with level 3 restored, the boy home from the car walking his path to the
// front door. Each is seen at two moments, so the pictures show the house and a person moving.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/PersistentKeys.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int code = -1;
    std::string err;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// The house after `frames` frames; `restore` flags are in the store before the start.
Shot house_at(int frames, const std::vector<std::pair<std::string, std::string>>& restore = {}) {
    vctest::TempDir dir;
    if (!restore.empty()) {
        fs::create_directories(dir.path() / "data");
        vc::KeyValueStore store;
        EXPECT_EQ(store.open(dir.path() / "data" / "progress.db"), "");
        for (const auto& [key, text] : restore) EXPECT_TRUE(store.set_text(key, text));
    }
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

// Pixels of one clothes colour: how many, and where their middle is.
struct Blob {
    int pixels = 0;
    double x = 0.0, y = 0.0;
};

enum class Hue { Green, Blue };

Blob clothes(const Shot& s, Hue hue) {
    Blob b;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
            const bool match =
                hue == Hue::Green ? p[1] > p[0] + 40 && p[1] > p[2] + 25 : p[2] > 150 && p[0] < 90 && p[2] > p[1] + 60;
            if (match) {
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

TEST(HouseScreenshots, TheKitchenShowsTheFatherWalkingHisPathBehindTheTable) {
    if (vctest::shared_display().empty() && std::system("xvfb-run -a true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no X server for the window test";
    }
    // The opening plays for the first 3 seconds; level 1 and the father's walk start after it.
    const Shot before = house_at(240);
    const Shot after = house_at(330);
    ASSERT_EQ(before.code, 0) << before.err;
    ASSERT_EQ(after.code, 0) << after.err;
    ASSERT_EQ(before.width, 640);
    ASSERT_EQ(after.width, 640);
    EXPECT_GT(floor_pixels(before), 640 * 180 / 3) << "the kitchen floor fills the lower half";
    const Blob a = clothes(before, Hue::Green), b = clothes(after, Hue::Green);
    // He is on the left, behind the table, and walks towards the middle along the wall.
    EXPECT_GT(a.pixels, 200) << "the father in view";
    EXPECT_GT(b.pixels, 200);
    EXPECT_LT(a.x, 320.0);
    EXPECT_GT(b.x, a.x + 15.0) << "he has moved along his path";
}

TEST(HouseScreenshots, TheBoyHomeFromTheCarWalksHisPathToTheFrontDoor) {
    if (vctest::shared_display().empty() && std::system("xvfb-run -a true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no X server for the window test";
    }
    const std::vector<std::pair<std::string, std::string>> level3 = {{foundation::keys::kLevel2, "Level2S"},
                                                                     {foundation::keys::kLevel2End, "EndLevel2"}};
    // The car stops after about 2 s; the boy sets off 6 s later, seen from the street.
    const Shot before = house_at(600, level3);
    const Shot after = house_at(660, level3);
    ASSERT_EQ(before.code, 0) << before.err;
    ASSERT_EQ(after.code, 0) << after.err;
    ASSERT_EQ(before.width, 640);
    int red = 0;
    for (std::size_t i = 0; i < before.rgba.size(); i += 4) {
        red += before.rgba[i] > 150 && before.rgba[i + 1] < 80 && before.rgba[i + 2] < 80 ? 1 : 0;
    }
    EXPECT_GT(red, 2000) << "the red car parked in front of the house";
    const Blob a = clothes(before, Hue::Blue), b = clothes(after, Hue::Blue);
    EXPECT_GT(a.pixels, 150) << "the boy in view";
    EXPECT_GT(b.pixels, 150);
    EXPECT_LT(b.x, a.x - 15.0) << "he walks along his path towards the door";
}

}  // namespace
