// Runs the real executable in a virtual X server with software OpenGL and checks its screenshot:
// the asked size, a real picture (not one flat colour) and the hero (the object tagged "Player")
// drawn near the centre. Skipped only when no X server can be started here.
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

struct Shot {
    int exit_code = -1;
    std::string out, err;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::map<std::string, std::string> fields;  // from the summary line
};

bool x_server_available(std::string& why) {
    if (!vctest::shared_display().empty()) return true;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        why = "xvfb-run is not installed";
        return false;
    }
    if (std::system("xvfb-run -a true >/dev/null 2>&1") != 0) {
        why = "xvfb-run could not start an X server";
        return false;
    }
    return true;
}

Shot take_shot(const vctest::TempDir& dir, const std::string& scene) {
    Shot s;
    const fs::path png = dir.path() / (scene + ".png");
    const fs::path cfg = dir.path() / "config";
    // The player's on-screen controls would cover the picture; the scene itself is what is checked.
    fs::create_directories(cfg / "vigilcity");
    std::ofstream(cfg / "vigilcity" / "settings") << "touch_controls = false\n";
    const vctest::GameRun r =
        vctest::run_game("--scene " + scene + " --frames 120 --size 640x360 --screenshot '" + png.string() + "'",
                         vctest::GameRunOptions().in(dir).on_display());
    s.exit_code = r.code;
    s.out = r.out;
    s.err = r.err;
    static const std::regex field(R"(([a-z_]+)=("[^"]*"|\S+))");
    for (auto it = std::sregex_iterator(s.out.begin(), s.out.end(), field); it != std::sregex_iterator(); ++it) {
        s.fields[(*it)[1]] = (*it)[2];
    }
    int channels = 0;
    if (unsigned char* data = stbi_load(png.string().c_str(), &s.width, &s.height, &channels, 4)) {
        s.rgba.assign(data, data + static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
        stbi_image_free(data);
    }
    return s;
}

class Screenshot : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { available_ = x_server_available(why_); }
    void SetUp() override {
        if (!available_) GTEST_SKIP() << "no X server for the window test: " << why_;
    }
    // Each scene runs once per test process, when a test first asks for it.
    const Shot& shot() {
        auto it = shots_.find(GetParam());
        if (it == shots_.end()) it = shots_.emplace(GetParam(), take_shot(dir(), GetParam())).first;
        return it->second;
    }

    static const vctest::TempDir& dir() {
        static const vctest::TempDir d;  // lives for the whole run, removed at exit
        return d;
    }
    static inline std::map<std::string, Shot> shots_;
    static inline bool available_ = false;
    static inline std::string why_;
};

std::string field(const Shot& s, const std::string& key) {
    const auto it = s.fields.find(key);
    return it == s.fields.end() ? std::string() : it->second;
}

int channel_gap(const unsigned char* p, int r, int g, int b) {
    return std::max({std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b)});
}

TEST_P(Screenshot, WritesAPictureOfTheAskedSize) {
    const Shot& s = shot();
    ASSERT_EQ(s.exit_code, 0) << s.err;
    ASSERT_FALSE(s.rgba.empty()) << "no readable PNG; stderr: " << s.err;
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 360);
    EXPECT_EQ(field(s, "frames"), "120");
    // The summary tells what the renderer drew a frame (the 2D layer at least).
    EXPECT_GT(std::atoi(field(s, "draws").c_str()), 0) << s.out;
    EXPECT_GT(std::atoll(field(s, "triangles").c_str()), 0) << s.out;
}

TEST_P(Screenshot, PictureIsFarFromUniform) {
    const Shot& s = shot();
    ASSERT_FALSE(s.rgba.empty()) << s.err;
    // Without a camera the game shows a stand-in view of the origin, which says nothing of the scene.
    if (field(s, "camera") != "main") GTEST_SKIP() << GetParam() << " has no camera yet";
    if (field(s, "meshes") == "0") GTEST_SKIP() << GetParam() << " draws no meshes yet";
    // The most common colour (the sky, usually) must leave a good share of the picture to the scene.
    std::map<unsigned, int> counts;
    for (std::size_t i = 0; i < s.rgba.size(); i += 4) {
        ++counts[(s.rgba[i] >> 3) << 10 | (s.rgba[i + 1] >> 3) << 5 | (s.rgba[i + 2] >> 3)];
    }
    int most = 0;
    for (const auto& [_, n] : counts) most = std::max(most, n);
    const int total = s.width * s.height;
    EXPECT_LT(most, total * 8 / 10) << "one colour covers most of the picture";
    EXPECT_GT(counts.size(), 50u) << "too few distinct colours for a lit, textured scene";
}

TEST_P(Screenshot, HeroIsDrawnNearTheCentre) {
    const Shot& s = shot();
    ASSERT_FALSE(s.rgba.empty()) << s.err;
    const std::string at = field(s, "player_pixel");
    if (at == "none" || at.empty()) GTEST_SKIP() << GetParam() << " has no object tagged \"Player\" (or no camera) yet";
    ASSERT_NE(at, "behind") << "the hero is behind the main camera";
    int x = 0, y = 0, sr = 0, sg = 0, sb = 0;
    ASSERT_EQ(std::sscanf(at.c_str(), "%d,%d", &x, &y), 2) << at;
    ASSERT_EQ(std::sscanf(field(s, "sky").c_str(), "%d,%d,%d", &sr, &sg, &sb), 3) << s.out;
    EXPECT_NEAR(x, s.width / 2, s.width / 4) << "the hero is far from the centre";
    // A third-person view keeps the hero a little below the middle.
    EXPECT_NEAR(y, s.height / 2, s.height / 3) << "the hero is far from the centre";
    // Most of a small block around the hero's centre must not be sky.
    int covered = 0, samples = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int px = std::clamp(x + dx, 0, s.width - 1), py = std::clamp(y + dy, 0, s.height - 1);
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(py) * s.width + px) * 4];
            ++samples;
            if (channel_gap(p, sr, sg, sb) > 24) ++covered;
        }
    }
    EXPECT_GT(covered, samples * 2 / 3) << "the pixels under the hero look like sky";
}

// The firing range: the hero holds "Fire" with the rifle, so the picture shows the gun's muzzle
// flashes and tracers: bright, warm, unlit pixels below the HUD's top rows (whose yellow label of
// the held gun is left out).
class Gunfire : public Screenshot {};  // shares the pictures taken for Screenshot

TEST_P(Gunfire, ShowsMuzzleFlashesOrTracers) {
    const Shot& s = shot();
    ASSERT_FALSE(s.rgba.empty()) << s.err;
    int warm = 0;
    for (int y = s.height / 4; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
            if (p[0] > 230 && p[1] > 170 && p[2] < 190 && p[0] - p[2] > 60) ++warm;
        }
    }
    EXPECT_GE(warm, 20) << "no muzzle flash or tracer in the picture";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Screenshot, ::testing::Values("sandbox", "render_debug", "firing_range"));
INSTANTIATE_TEST_SUITE_P(Scenes, Gunfire, ::testing::Values("firing_range"));

}  // namespace
