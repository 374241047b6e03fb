#include <gtest/gtest.h>

#include "platform/render/TouchControls.h"
#include "support/TestSupport.h"

namespace {

struct TouchFixture : ::testing::Test {
    vctest::World world;
    vc::TouchControls& touch = world.scene().system<vc::TouchControls>();
    static constexpr int W = 640, H = 360;  // half the reference layout
    vc::Vec2 centre(const char* name) { return touch.centre_px(*touch.find(name), W, H); }
    float radius(const char* name) { return touch.radius_px(*touch.find(name), W, H); }
};

TEST_F(TouchFixture, JoystickGivesAxesWithUpPositiveAndClampsToOne) {
    const vc::Vec2 c = centre("Joystick");
    const float r = radius("Joystick");
    ASSERT_TRUE(touch.pointer_down(3, c, W, H));
    touch.pointer_move(3, c + vc::Vec2(r * 0.5f, 0), W, H);
    EXPECT_NEAR(touch.stick().x, 0.5f, 1e-4f);
    touch.pointer_move(3, c + vc::Vec2(0, -3 * r), W, H);  // far above: full up
    EXPECT_NEAR(touch.stick().y, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(touch.stick()), 1.0f, 1e-4f);
    touch.pointer_up(3);
    EXPECT_EQ(touch.stick(), vc::Vec2(0.0f));
}

TEST_F(TouchFixture, ButtonsHoldPerPointerAndHiddenOnesIgnoreTouches) {
    ASSERT_TRUE(touch.pointer_down(vc::TouchControls::kMouse, centre("Jump"), W, H));
    ASSERT_TRUE(touch.pointer_down(1, centre("Fire"), W, H));
    EXPECT_TRUE(touch.button_held("Jump"));
    EXPECT_TRUE(touch.button_held("Fire"));
    touch.pointer_up(vc::TouchControls::kMouse);
    EXPECT_FALSE(touch.button_held("Jump"));
    EXPECT_TRUE(touch.button_held("Fire"));
    // Car controls show only when asked; hiding a group releases what it held.
    EXPECT_FALSE(touch.find("Race")->visible);
    touch.set_group_visible("foot", false);
    EXPECT_FALSE(touch.button_held("Fire"));
    touch.set_group_visible("car", true);
    ASSERT_TRUE(touch.pointer_down(2, centre("Race"), W, H));
    EXPECT_TRUE(touch.button_held("Race"));
    EXPECT_FALSE(touch.button_held("Jump"));
}

TEST_F(TouchFixture, DragsOutsideTheControlsLookAround) {
    const vc::Vec2 start(W * 0.6f, H * 0.3f);
    ASSERT_TRUE(touch.pointer_down(5, start, W, H));
    touch.pointer_move(5, start + vc::Vec2(10, -4), W, H);  // right and up on screen
    const vc::Vec2 d = touch.take_look_delta();
    EXPECT_FLOAT_EQ(d.x, 10.0f);
    EXPECT_FLOAT_EQ(d.y, 4.0f);
    EXPECT_EQ(touch.take_look_delta(), vc::Vec2(0.0f));
    // A second finger cannot take over the look area; the first one's release frees it.
    EXPECT_FALSE(touch.pointer_down(6, start, W, H));
    touch.pointer_up(5);
    EXPECT_FALSE(touch.looking());
    // The left part of the screen (beside the joystick) is not a look area.
    EXPECT_FALSE(touch.pointer_down(7, {10, 10}, W, H));
    touch.enabled = false;
    EXPECT_FALSE(touch.pointer_down(8, centre("Jump"), W, H));
}

}  // namespace
