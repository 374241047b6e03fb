// The game's look in the real executable at 1280x720 under the shared X server with software
// OpenGL: the characters' line-up (every kind drawn as a body, each in its own colours, with sun
// shadows at their feet), the city from the hero's view and from above. Skipped only when no X
// server can be started here.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int code = -1;
    std::string err;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* px(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
};

// Each scene runs once per test process.
const Picture& take(const std::string& scene) {
    static const vctest::TempDir dir;
    static std::map<std::string, Picture> taken;
    if (const auto it = taken.find(scene); it != taken.end()) return it->second;
    Picture& p = taken[scene];
    const fs::path png = dir.path() / (scene + ".png");
    const fs::path cfg = dir.path() / "config";
    fs::create_directories(cfg / "vigilcity");
    std::ofstream(cfg / "vigilcity" / "settings") << "touch_controls = false\nquality = 0\n";
    const vctest::GameRun r =
        vctest::run_game("--scene " + scene + " --frames 90 --size 1280x720 --screenshot '" + png.string() + "'",
                         vctest::GameRunOptions().in(dir).on_display());
    p.code = r.code;
    p.err = r.err;
    int channels = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 4)) {
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

bool have_x_server() {
    return !vctest::shared_display().empty() || (std::system("command -v xvfb-run >/dev/null 2>&1") == 0 &&
                                                 std::system("xvfb-run -a true >/dev/null 2>&1") == 0);
}

int gap(const unsigned char* a, const unsigned char* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

int luminance(const unsigned char* p) {
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST(LookScreenshot, the_lineup_shows_nine_bodies_in_their_own_colours_with_shadows_at_their_feet) {
    if (!have_x_server()) GTEST_SKIP() << "no X server";
    const Picture& p = take("lineup");
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // Across the chests: runs of pixels unlike the sky behind them are the bodies.
    const int chest = 330;
    const unsigned char* sky = p.px(2, chest);
    std::vector<std::array<int, 3>> colours;
    for (int x = 0; x < p.width;) {
        if (gap(p.px(x, chest), sky) < 30) {
            ++x;
            continue;
        }
        int end = x;
        while (end < p.width && gap(p.px(end, chest), sky) >= 30) ++end;
        if (end - x >= 20) {
            const unsigned char* mid = p.px((x + end) / 2, chest);
            colours.push_back({mid[0], mid[1], mid[2]});
        }
        x = end;
    }
    ASSERT_EQ(colours.size(), 9u) << "one body per character across the chests";
    std::set<std::array<int, 3>> distinct;
    for (const auto& c : colours) distinct.insert({c[0] / 24, c[1] / 24, c[2] / 24});
    EXPECT_GE(distinct.size(), 7u) << "the characters wear their own colours";
    // The sun throws the people's shadows behind them onto the plain ground, beside their legs:
    // in the gaps between the bodies just above the feet, pixels much darker than open ground.
    const int open = luminance(p.px(640, 700));
    int dark = 0;
    for (int y = 450; y < 478; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.px(x, y);
            // Grey, not clothes: the ground's own hue, only darker.
            const bool grey = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 14;
            dark += grey && luminance(c) < open * 3 / 4 && luminance(c) > open / 4 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 1500) << "no sun shadows on the ground";
}

TEST(LookScreenshot, the_city_from_the_hero_and_from_above_is_varied_and_shows_its_streets) {
    if (!have_x_server()) GTEST_SKIP() << "no X server";
    for (const char* scene : {"first", "city_above"}) {
        SCOPED_TRACE(scene);
        const Picture& p = take(scene);
        ASSERT_EQ(p.code, 0) << p.err;
        ASSERT_EQ(p.width, 1280);
        std::set<unsigned> colours;
        int markings = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* c = p.px(x, y);
                colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
                markings += (c[0] > 215 && c[1] > 215 && c[2] > 205) ? 1 : 0;
            }
        }
        EXPECT_GT(colours.size(), 400u) << "a lit, textured city has many colours";
        // Lane lines, crossings and kerbs read as near-white strokes on the asphalt.
        EXPECT_GT(markings, p.width * p.height / 400) << "no road markings to be seen";
    }
    // From above the view looks down on streets and roofs, not at the sky: its top row is
    // not one flat colour.
    const Picture& above = take("city_above");
    ASSERT_FALSE(above.rgba.empty());
    int changes = 0;
    for (int x = 1; x < above.width; ++x) changes += gap(above.px(x, 4), above.px(x - 1, 4)) > 12 ? 1 : 0;
    EXPECT_GT(changes, 10);
}

}  // namespace
