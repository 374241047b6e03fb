/*
 * Checks where UI elements end up, in canvas units and in screen pixels, and what the draw list
 * makes of them. A canvas turns the window size into one scale factor, elements place themselves
 * in canvas units by anchor, pivot and parent, and pixel rects are those units times the scale.
 * The y axis points up, so a rect's min is its bottom-left corner. The fill tests cover the range
 * and rounding of an image's fill amount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

using namespace vc;

namespace {

// The checks don't stop the test, so one failure still shows all four numbers. Failures are
// reported at these lines, which is why looping callers add a trace naming the case.
void expect_rect(const UiRect& r, Vec2 min, Vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

}  // namespace

TEST(CanvasScale, layout_made_for_the_reference_resolution_scales_to_the_window) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width and match 1 the height: 1920x720 gives 1920 / 1280 = 1.5 or 720 /
    // 720 = 1. In between, the two ratios are blended by powers, not averaged: 2560x720 at 0.5
    // gives sqrt(2 * 1), about 1.414, where a plain mean would give 1.5.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f}, {{2560, 1440}, 0.5f, 2.0f}, {{640, 360}, 0.0f, 0.5f},
        {{1920, 720}, 0.0f, 1.5f}, {{1920, 720}, 1.0f, 1.0f},  {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{0, 0}, 0.5f, 1.0f},  // no window size yet: the reference layout as is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        vctest::UiScene s;
        s.canvas->match_width_or_height = c.match;
        s.ui().set_screen_size(c.screen);
        EXPECT_NEAR(s.canvas->scale_factor(), c.scale, 1e-4f);

        // A 100x50 badge 10 units in from the top-right corner keeps that place on any screen.
        auto& e = s.world.scene().create_object("badge", s.canvas_object).add_component<UiElement>();
        e.set_fixed(Vec2{1.0f}, Vec2{100, 50}, Vec2{-10, -10});
        // With the pivot at its top-right corner, the badge's min is 100 + 10 units left of the
        // screen's right edge and 50 + 10 below its top. At scale 1 on 1280x720 that is (1170,
        // 660).
        e.pivot = Vec2{1.0f};
        // Without a window size the canvas keeps its 1280x720 reference, so the expected corner
        // has to come from there.
        const Vec2 px = c.screen.x > 0 ? c.screen : Vec2{1280, 720};
        expect_rect(e.screen_rect(), px - Vec2{110, 60} * c.scale, Vec2{100, 50} * c.scale);
    }
}

TEST(UiElementLayout, stretched_children_follow_their_parent_and_its_scale) {
    vctest::UiScene s;
    s.ui().set_screen_size({2560, 1440});  // scale 2
    GameObject& panel = s.element("panel", {100, 100}, {400, 200});
    auto& inner = s.world.scene().create_object("inner", &panel).add_component<UiElement>();
    // A margin of 10 on each side turns the panel's 400x200 at (100, 100) into 380x180 at (110,
    // 110). The pixel rect is double that.
    inner.stretch(10.0f);
    expect_rect(inner.canvas_rect(), {110, 110}, {380, 180});
    expect_rect(inner.screen_rect(), {220, 220}, {760, 360});

    // Scaling the panel about its centre pivot shrinks the child with it.
    panel.get_component<UiElement>()->pivot = Vec2{0.5f};
    panel.get_component<UiElement>()->anchored_position = Vec2{300, 200};  // centre stays at (300, 200)
    panel.transform().set_local_scale(Vec3{0.5f});
    expect_rect(panel.get_component<UiElement>()->canvas_rect(), {200, 150}, {200, 100});
    // The margin shrinks with the panel, from 10 to 5, so the child starts at (205, 155) and not
    // at (210, 160).
    expect_rect(inner.canvas_rect(), {205, 155}, {190, 90});

    // A plain object between two elements passes the layout through.
    GameObject& group = s.world.scene().create_object("group", &panel);
    GameObject& leaf = s.element("leaf", {0, 0}, {40, 20}, &group);
    // The group has no UiElement, yet the leaf is still placed from the panel's corner and takes
    // its scale: 40x20 becomes 20x10.
    expect_rect(leaf.get_component<UiElement>()->canvas_rect(), {200, 150}, {20, 10});
}

TEST(ImageFill, fill_amount_is_kept_between_zero_and_one) {
    // NaN needs a rule of its own, because comparisons with it are false and an ordinary clamp
    // would let it through.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f},
        {-0.5f, 0.0f},
        {1.5f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    vctest::UiScene s;
    auto& img = s.element("bar", {0, 0}, {10, 10}).add_component<Image>();
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        img.set_fill_amount(in);
        EXPECT_EQ(img.fill_amount(), out);
    }
}

TEST(ImageFill, ten_steps_of_a_tenth_reach_exactly_full) {
    // A counter that waits for "exactly 1" after ten presses of +0.1 must get there.
    vctest::UiScene s;
    auto& img = s.element("circle", {0, 0}, {10, 10}).add_component<Image>();
    img.set_fill_amount(0.0f);
    // 0.1 has no exact float value, and plain float addition of ten steps comes to about
    // 1.0000001. The result must still equal 1 exactly, since the check allows no tolerance.
    for (int i = 0; i < 10; ++i) img.set_fill_amount(img.fill_amount() + 0.1f);
    EXPECT_EQ(img.fill_amount(), 1.0f);
    img.set_fill_amount(img.fill_amount() + 0.1f);
    EXPECT_EQ(img.fill_amount(), 1.0f);
}

TEST(UiDrawList, lists_visible_graphics_back_to_front_in_pixels) {
    vctest::UiScene s;
    s.ui().set_screen_size({2560, 1440});
    auto& back = s.element("back", {0, 0}, {100, 100}).add_component<Image>();
    back.sprite = "panel";
    GameObject& bar_object = s.element("bar", {10, 10}, {50, 10});
    auto& bar = bar_object.add_component<Image>();
    bar.type = ImageType::Filled;
    bar.set_fill_amount(0.3f);
    auto& label = s.element("caption", {0, 50}, {100, 20}).add_component<Label>();
    label.text = "$120";
    label.font_size = 20.0f;
    // This and the next two graphics must stay out of the list, each for its own reason: inactive
    // object, zero scale, and a filled image with nothing filled.
    s.element("hidden", {0, 0}, {10, 10}).add_component<Image>().game_object().set_active(false);
    s.element("shrunk", {0, 0}, {10, 10}).add_component<Image>().game_object().transform().set_local_scale(Vec3{0.0f});
    auto& empty_bar = s.element("empty", {0, 0}, {10, 10}).add_component<Image>();
    empty_bar.type = ImageType::Filled;
    empty_bar.set_fill_amount(0.0f);

    const std::vector<UiDrawItem> list = s.ui().draw_list();
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].source, &back);
    EXPECT_EQ(list[0].sprite, "panel");
    expect_rect(list[0].rect, {0, 0}, {200, 200});
    EXPECT_EQ(list[1].source, &bar);
    EXPECT_FLOAT_EQ(list[1].fill_amount, 0.3f);
    EXPECT_EQ(list[2].kind, UiDrawItem::Kind::Text);
    ASSERT_EQ(list[2].runs.size(), 1u);
    EXPECT_EQ(list[2].runs[0].text, "$120");
    EXPECT_FLOAT_EQ(list[2].runs[0].size, 40.0f);  // canvas units to pixels
}

TEST(UiBuilderLayout, corner_anchored_pieces_sit_inside_their_corner) {
    vctest::World world;
    Canvas& canvas = UiBuilder::canvas(world.scene());
    GameObject& root = canvas.game_object();
    Image& health = UiBuilder::bar(root, "player_health_bar", ui_anchor::kTopLeft, {300, 30}, {20, -20},
                                   Color{1, 0, 0, 1}, Color{0, 0, 0, 0.5f});
    health.set_fill_amount(0.5f);
    Button& pause = UiBuilder::button(root, "pause", ui_anchor::kTopRight, {80, 80}, {-20, -20}, "II");
    // The builder returns the fill image, so the bar's own rect is found on its parent. Its
    // top-left corner sits 20 in from the left and 20 down from 720, which puts the bottom at 720
    // - 20 - 30 = 670.
    expect_rect(health.game_object().transform().parent()->game_object().get_component<UiElement>()->canvas_rect(),
                {20, 670}, {300, 30});
    // The right edge is at 1280 - 20 = 1260 and the top at 700, so an 80x80 button starts at
    // (1180, 620).
    expect_rect(pause.game_object().get_component<UiElement>()->canvas_rect(), {1180, 620}, {80, 80});
    UiSystem& ui = world.scene().system<UiSystem>();
    EXPECT_EQ(ui.hit_test({1220, 660}), &pause);  // through its caption
    EXPECT_EQ(ui.hit_test({100, 685}), nullptr);  // the bar is not a control...
    EXPECT_TRUE(ui.is_over_ui({100, 685}));       // ...but it is in front of the game
}
