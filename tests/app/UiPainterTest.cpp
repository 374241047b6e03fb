/*
 * Checks the shapes that `fill_polygon` cuts from a unit square for partly filled images, and the
 * place `align_block` gives a block inside a rectangle. The fill tests measure each polygon with
 * `area`: the full square has area 1, so the visible area can be compared directly with the fill
 * amount. Chosen corner points then pin down the side or angle a fill starts from, which area
 * alone cannot show. In both parts y grows upwards.
 */
#include <gtest/gtest.h>

#include "platform/sdl/UiPainter.h"

namespace {

using vc::FillMethod;
using vc::ImageType;
using vc::Vec2;

// Area of a polygon fanned from its first point (shoelace formula).
float area(const std::vector<Vec2>& p) {
    // The modulo joins the last point to the first, and the absolute value makes the winding
    // direction irrelevant. For a 0.3 wide, full-height strip the terms add up to 0.6, and half of
    // that is 0.3. An empty polygon gives 0.
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

TEST(UiFill, VisibleAreaIsTheFillAmountForEveryMethod) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    // An eighth of a turn from the top centre reaches the corner (1, 1), leaving a triangle with
    // two sides of 0.5 and so an area of 0.125.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f},  {FillMethod::Horizontal, 1, 0.3f},  {FillMethod::Vertical, 0, 0.75f},
        {FillMethod::Vertical, 1, 0.1f},    {FillMethod::Radial360, 0, 0.125f}, {FillMethod::Radial360, 0, 0.5f},
        {FillMethod::Radial360, 0, 0.875f},  // radial fills go by angle: area matches at each eighth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                                        << c.amount);
        const auto p = vc::sdl::fill_polygon(ImageType::Filled, c.method, c.origin, c.amount);
        EXPECT_NEAR(area(p), c.amount, 1e-4f);
        for (const Vec2& v : p) {
            EXPECT_GE(v.x, -1e-6f);
            EXPECT_LE(v.x, 1.0f + 1e-6f);
            EXPECT_GE(v.y, -1e-6f);
            EXPECT_LE(v.y, 1.0f + 1e-6f);
        }
    }
    // Origins: a left fill starts at x = 0, a right fill ends at x = 1; radial starts at the top centre.
    EXPECT_FLOAT_EQ(vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Horizontal, 0, 0.3f)[0].x, 0.0f);
    // A fill from the right begins at 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Horizontal, 1, 0.3f)[0].x, 0.7f);
    const auto r = vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Radial360, 0, 0.25f);
    EXPECT_NEAR(r[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(r[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(r.back().x, 1.0f, 1e-5f);  // a quarter turn clockwise ends at the right edge
    EXPECT_NEAR(r.back().y, 0.5f, 1e-5f);
}

TEST(UiFill, EmptyFullAndSimpleImages) {
    // Zero and NaN both give no polygon at all, an amount above 1 is held to the full square, and
    // a Simple image ignores the amount.
    EXPECT_TRUE(vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Horizontal, 0, 0.0f).empty());
    EXPECT_TRUE(vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Radial360, 0, std::nanf("")).empty());
    EXPECT_NEAR(area(vc::sdl::fill_polygon(ImageType::Filled, FillMethod::Vertical, 0, 4.0f)), 1.0f, 1e-6f);
    EXPECT_NEAR(area(vc::sdl::fill_polygon(ImageType::Simple, FillMethod::Horizontal, 0, 0.2f)), 1.0f, 1e-6f);
}

TEST(UiAlign, BlocksSitInTheNineAnchors) {
    const vc::UiRect rect{{100, 50}, {200, 100}};
    const Vec2 size(40, 20);
    struct Case {
        vc::TextAlign align;
        Vec2 corner;
    };
    // `corner` is the block's lower-left corner. UpperRight gives x = 100 + 200 - 40 = 260 and y =
    // 50 + 100 - 20 = 130; MiddleCenter halves the spare room, giving 100 + 80 = 180 and 50 + 40 =
    // 90.
    const Case cases[] = {
        {vc::TextAlign::UpperLeft, {100, 130}}, {vc::TextAlign::MiddleCenter, {180, 90}},
        {vc::TextAlign::LowerRight, {260, 50}}, {vc::TextAlign::UpperRight, {260, 130}},
        {vc::TextAlign::LowerLeft, {100, 50}},  {vc::TextAlign::MiddleLeft, {100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const Vec2 got = vc::sdl::align_block(rect, c.align, size);
        EXPECT_FLOAT_EQ(got.x, c.corner.x);
        EXPECT_FLOAT_EQ(got.y, c.corner.y);
    }
}

}  // namespace
