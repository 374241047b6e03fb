/*
 * Checks the easing curves as plain functions, then the tween system that moves scales, positions,
 * colours and bare values over time. The system's tests share a world stepped in frames of 0.1 s,
 * so each expected value is the elapsed share of a duration. A call on the system starts a tween
 * and returns a handle, on which delay, ease, clock and completion are chained before the next
 * frame runs. Replacing, cancelling or destroying must end a tween without calling its completion.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "support/TestSupport.h"

using namespace vc;

namespace {

constexpr float kDt = 0.1f;

// googletest builds a new fixture for each test, so no tween or scale carries over from one to the
// next.
class Tweens : public testing::Test {
protected:
    void SetUp() override { panel = &world.scene().create_object("panel"); }
    TweenSystem& tweens() { return world.scene().system<TweenSystem>(); }
    void frames(int n) { world.run(n, kDt); }
    float scale_x() const { return panel->transform().local_scale().x; }

    vctest::World world;
    GameObject* panel = nullptr;
};

}  // namespace

TEST(EaseCurves, start_at_zero_end_at_one_and_overshoot_only_where_meant) {
    // The list is written by hand; a curve added to Ease is not tested until it is added here.
    const Ease all[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                        Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(ease(e, 2.0f), 1.0f, 1e-5f);  // progress past the end holds the end
    }
    EXPECT_NEAR(ease(Ease::InOutQuad, 0.5f), 0.5f, 1e-5f);
    EXPECT_GT(ease(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(ease(Ease::InQuad, 0.5f), 0.5f);
    // The Back curves leave the range 0 to 1 on purpose: OutBack passes 1 before it settles, and
    // InBack first dips below 0. Code using them must accept such values.
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(Tweens, reach_the_end_value_at_the_right_time_after_their_delay) {
    panel->transform().set_local_scale(Vec3{0.0f});
    int completed = 0;
    tweens().pop_up(*panel, 0.5f).set_delay(0.2f).set_on_complete([&] { ++completed; });
    frames(2);  // the delay
    EXPECT_FLOAT_EQ(scale_x(), 0.0f);
    frames(2);
    // Four frames are 0.4 s; less the 0.2 s delay, 0.2 of 0.5 s has run, which gives 0.4. The
    // default progress is therefore linear.
    EXPECT_NEAR(scale_x(), 0.4f, 1e-4f);
    frames(2);
    EXPECT_NEAR(scale_x(), 0.8f, 1e-4f);
    EXPECT_EQ(completed, 0);
    frames(1);
    // Compared exactly, because the last step must land on the end value itself with no rounding
    // left over.
    EXPECT_EQ(panel->transform().local_scale(), Vec3{1.0f});
    EXPECT_EQ(completed, 1);
    // A finished tween is removed, so its completion cannot run again in the frames that follow.
    EXPECT_EQ(tweens().count(), 0u);
    frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, real_time_tweens_run_while_the_game_is_frozen_and_game_time_ones_hold) {
    GameObject& menu = world.scene().create_object("menu");
    panel->transform().set_local_scale(Vec3{1.0f});
    menu.transform().set_local_scale(Vec3{0.0f});
    world.engine->time().set_time_scale(0.0f);
    tweens().shrink(*panel, 0.3f);
    tweens().pop_up(menu, 0.3f).set_use_real_time();
    frames(3);
    EXPECT_FLOAT_EQ(scale_x(), 1.0f);
    EXPECT_EQ(menu.transform().local_scale(), Vec3{1.0f});

    // Slow motion slows game-time tweens only: 0.1 × 0.1 s per frame.
    world.engine->time().set_time_scale(0.1f);
    // 15 frames of 0.01 s are 0.15 s of game time, half of the shrink's 0.3 s. The frozen frames
    // before must have added nothing.
    frames(15);
    EXPECT_NEAR(scale_x(), 0.5f, 1e-3f);
}

TEST_F(Tweens, a_tween_that_starts_replaces_a_running_one_of_the_same_property) {
    panel->transform().set_local_scale(Vec3{0.0f});
    int popped = 0;
    tweens().pop_up(*panel, 1.0f).set_on_complete([&] { ++popped; });
    // A shrink scheduled for later does not cut the pop-up before it starts.
    tweens().shrink(*panel, 0.2f).set_delay(0.55f);
    frames(5);
    EXPECT_NEAR(scale_x(), 0.5f, 1e-4f);
    frames(1);  // the pop-up's step to 0.6, then the shrink starts from there with 0.05 s left
    // The shrink was due at 0.55 s, so at 0.6 s it has run 0.05 of its 0.2 s, a quarter, leaving
    // 0.6 × 0.75 = 0.45. The start value is taken when the tween starts; when it was scheduled the
    // scale was still 0.
    EXPECT_NEAR(scale_x(), 0.6f * 0.75f, 1e-3f);
    frames(2);
    EXPECT_FLOAT_EQ(scale_x(), 0.0f);
    // Now 1.4 s in, past the pop-up's full second. Had it only been held back it would have raised
    // the scale again or counted a completion.
    frames(6);
    EXPECT_FLOAT_EQ(scale_x(), 0.0f);
    EXPECT_EQ(popped, 0);

    // Other properties of the same object run side by side.
    tweens().move_local(*panel, Vec3{0, 10, 0}, 0.2f);
    tweens().pop_up(*panel, 0.2f);
    frames(2);
    EXPECT_EQ(panel->transform().local_position(), (Vec3{0, 10, 0}));
    EXPECT_EQ(panel->transform().local_scale(), Vec3{1.0f});
}

TEST_F(Tweens, cancelling_or_destroying_the_target_stops_without_completion) {
    int completed = 0;
    const TweenId id = tweens().move_local(*panel, Vec3{10, 0, 0}, 1.0f).set_on_complete([&] { ++completed; }).id();
    tweens().scale(*panel, Vec3{2.0f}, 1.0f).set_on_complete([&] { ++completed; });
    frames(2);
    EXPECT_TRUE(tweens().is_running(id));
    // Naming a property cancels that one alone, so the scale tween goes on.
    tweens().cancel(*panel, TweenProperty::LocalPosition);
    EXPECT_FALSE(tweens().is_running(id));
    EXPECT_TRUE(tweens().is_tweening(*panel));
    frames(1);
    // Two frames at 10 units a second gave 2; cancelling leaves the object there, neither
    // finishing the move nor undoing it.
    EXPECT_NEAR(panel->transform().local_position().x, 2.0f, 1e-4f);
    tweens().cancel(*panel);
    EXPECT_FALSE(tweens().is_tweening(*panel));

    GameObject& doomed = world.scene().create_object("doomed");
    tweens().pop_up(doomed, 0.5f).set_on_complete([&] { ++completed; });
    world.scene().destroy(doomed);
    // Twice the pop-up's duration, so a completion that outlived its target would have shown by
    // now.
    frames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweens, ui_positions_fades_values_and_named_completion) {
    GameObject& canvas = world.scene().create_object("canvas");
    canvas.add_component<Canvas>();
    GameObject& score = world.scene().create_object("score", &canvas);
    auto& element = score.add_component<UiElement>();
    auto& image = score.add_component<Image>();
    element.anchored_position = Vec2{0, 22};

    // Binds an operation by name, so that a tween's completion can be given as a component and a
    // string in place of a function.
    struct Flag : Component {
        Flag() {
            bind("step2", [this](const OpArg&) { ++calls; });
        }
        int calls = 0;
    };
    auto& flag = score.add_component<Flag>();
    tweens().move_anchored(element, Vec2{1200, 22}, 0.5f).set_ease(Ease::InOutQuad).set_on_complete(flag, "step2");
    tweens().fade(image, 0.0f, 0.2f);
    std::vector<float> seen;
    tweens().value(score, 0.0f, 1.0f, 0.2f, [&](float v) { seen.push_back(v); });
    frames(5);
    EXPECT_EQ(element.anchored_position, (Vec2{1200, 22}));
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(flag.calls, 1);
    // The callback runs once a frame, and 0.2 s makes two calls: none for the starting 0 and none
    // after the end. The test must stop here on a wrong count, since both entries are read next.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[1], 1.0f);

    // A completion handler can chain the next step.
    tweens().move_anchored(element, Vec2{0, 0}, 0.1f).set_on_complete([&] {
        // Starts a tween of the same property from inside the system's own update, so the system
        // must cope with additions while it handles completions.
        tweens().move_anchored(element, Vec2{-100, 0}, 0.1f);
    });
    // The first frame finishes the outer move and the second the chained one.
    frames(2);
    EXPECT_EQ(element.anchored_position, (Vec2{-100, 0}));
}
