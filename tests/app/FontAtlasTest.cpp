/*
 * Checks that a font is baked into an atlas with visible glyphs, and that text is decoded, placed
 * and measured as expected. The fixture loads the default font at size 32 afresh for each of its
 * tests, while the load failures are tried on an atlas that starts empty.
 */
#include <gtest/gtest.h>

#include "platform/sdl/FontAtlas.h"

namespace {

using vc::sdl::FontAtlas;

class FontAtlasTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a loaded font
    // for granted.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.load(vc::sdl::default_font_path(), 32.0f, error)) << error;
    }
    FontAtlas font;
};

TEST_F(FontAtlasTest, BakesVisibleGlyphs) {
    ASSERT_GT(font.width(), 0);
    int inked = 0;
    for (auto c : font.coverage()) inked += c > 128;
    EXPECT_GT(inked, 1000) << "the atlas holds almost no ink";
}

TEST_F(FontAtlasTest, LaysOutTextLeftToRightAndScalesWithSize) {
    const auto quads = font.layout("$120", 10.0f, 20.0f, 32.0f);
    ASSERT_EQ(quads.size(), 4u);
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].x0, quads[i - 1].x0);
    for (const auto& q : quads) {
        EXPECT_GE(q.y0, 20.0f - 1.0f);  // below the top-left corner asked for
        EXPECT_LT(q.u0, q.u1);
        EXPECT_LT(q.v0, q.v1);
    }
    // Width grows in proportion to the size, so doubling 32 to 64 doubles it, give or take half a
    // unit.
    EXPECT_NEAR(font.measure("$120", 64.0f), 2.0f * font.measure("$120", 32.0f), 0.5f);
    EXPECT_FLOAT_EQ(font.measure("", 32.0f), 0.0f);
    // Spaces advance but draw nothing; a new line starts again at the left edge.
    EXPECT_EQ(font.layout("a b", 0, 0, 32).size(), 2u);
    const auto two_lines = font.layout("ab\nc", 0, 0, 32);
    ASSERT_EQ(two_lines.size(), 3u);
    EXPECT_LT(two_lines[2].x0, two_lines[1].x0);
    EXPECT_GT(two_lines[2].y0, two_lines[0].y1 - 2.0f);
    // The width of several lines is that of the widest, here "ab".
    EXPECT_NEAR(font.measure("ab\nc", 32), font.measure("ab", 32), 1e-3f);
}

TEST_F(FontAtlasTest, DecodesUtf8AndReplacesWhatItCannotShow) {
    // The two bytes C3 A9 carry the bits 0x03 and 0x29, and (0x03 << 6) + 0x29 = 0xE9.
    EXPECT_EQ(FontAtlas::decode_utf8("a\xC3\xA9"), (std::vector<std::uint32_t>{'a', 0xE9}));
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    EXPECT_EQ(FontAtlas::decode_utf8("\xFF"
                                     "b"),
              (std::vector<std::uint32_t>{'?', 'b'}));
    EXPECT_EQ(FontAtlas::decode_utf8("\xE2\x82"), (std::vector<std::uint32_t>{'?', '?'}));  // cut short
    // A character outside the atlas (the euro sign) takes the place of a '?'.
    EXPECT_EQ(font.layout("\xE2\x82\xAC", 0, 0, 32).size(), 1u);
    EXPECT_NEAR(font.measure("\xE2\x82\xAC", 32), font.measure("?", 32), 1e-3f);
}

TEST(FontAtlasLoad, MissingOrBrokenFileIsAnError) {
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf", 20.0f, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This path is meant to get past opening and fail on the contents, hence the different
    // message.
    EXPECT_FALSE(font.load("/etc/hostname", 20.0f, error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    EXPECT_FALSE(font.loaded());
}

}  // namespace
