// The scripted players' finger: a button is tapped through the pointer as a player's touch, and
// only when a touch at its centre would reach it; the menu's scripted player presses nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "content/ui/MenuAutopilot.h"
#include "content/ui/TouchTap.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "support/TestSupport.h"

namespace {

using content::ui::MenuAutopilot;
using content::ui::TouchTap;
namespace anchor = vc::ui_anchor;

// A button in the middle of the screen (`name`, counting its clicks; a click puts it away, as the
// game's panels go once answered) and a panel beside it that can be moved over it.
struct Screen : vctest::World {
    explicit Screen(const std::string& name = "PlayButton") {
        vc::GameObject& root = vc::UiBuilder::canvas(scene()).game_object();
        button = &vc::UiBuilder::button(root, name, anchor::kCenter, vc::Vec2(300.0f, 80.0f), vc::Vec2(0.0f), "Play");
        button->on_click.add_listener([this] {
            ++clicks;
            button->game_object().set_active(false);
        });
        panel = &vc::UiBuilder::image(root, "Cover", anchor::kCenter, vc::Vec2(400.0f, 200.0f), vc::Vec2(2000.0f, 0.0f),
                                      vc::Color{0.1f, 0.1f, 0.1f, 1.0f});
        run(1);
    }
    void cover() { panel->game_object().get_component<vc::UiElement>()->anchored_position = vc::Vec2(0.0f); }
    void uncover() { panel->game_object().set_active(false); }
    vc::Input& input() { return engine->input(); }
    vc::Vec2 centre() { return button->game_object().get_component<vc::UiElement>()->screen_rect().center(); }

    vc::Button* button = nullptr;
    vc::Image* panel = nullptr;
    int clicks = 0;
};

TEST(TouchTap, goes_down_on_the_centre_and_clicks_when_lifted_on_the_next_frame) {
    Screen s;
    TouchTap finger;
    ASSERT_TRUE(finger.tap(s.scene(), s.input(), "PlayButton"));
    EXPECT_TRUE(finger.down());
    EXPECT_TRUE(s.input().pointer_down());
    EXPECT_EQ(s.input().pointer_position(), s.centre());
    EXPECT_FALSE(finger.tap(s.scene(), s.input(), "PlayButton")) << "one touch at a time";
    s.run(1);
    EXPECT_EQ(s.clicks, 0) << "a press is not a click";
    finger.lift(s.input());
    EXPECT_FALSE(finger.down());
    EXPECT_FALSE(s.input().pointer_down());
    EXPECT_EQ(s.input().pointer_position(), s.centre()) << "lifted where it went down";
    s.run(1);
    EXPECT_EQ(s.clicks, 1);
    finger.lift(s.input());
    s.run(1);
    EXPECT_EQ(s.clicks, 1) << "a second lift is nothing";
}

TEST(TouchTap, leaves_the_pointer_alone_when_a_touch_would_not_reach_the_button) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
    };
    const Case cases[] = {
        {"covered by a panel", [](Screen& s) { s.cover(); }},
        {"covered by another button",
         [](Screen& s) {
             vc::GameObject& root = s.button->game_object().transform().parent()->game_object();
             vc::UiBuilder::button(root, "Other", anchor::kCenter, vc::Vec2(100.0f), vc::Vec2(0.0f), "");
         }},
        {"switched off", [](Screen& s) { s.button->game_object().set_active(false); }},
        {"button disabled", [](Screen& s) { s.button->set_enabled(false); }},
        {"not interactable", [](Screen& s) { s.button->interactable = false; }},
        {"the name is another object's",
         [](Screen& s) {
             s.button->game_object().set_name("Elsewhere");
             s.scene().create_object("PlayButton");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        c.change(s);
        s.run(1);
        TouchTap finger;
        EXPECT_EQ(TouchTap::reachable(s.scene(), "PlayButton"), nullptr);
        EXPECT_FALSE(finger.tap(s.scene(), s.input(), "PlayButton"));
        EXPECT_FALSE(finger.down());
        EXPECT_FALSE(s.input().pointer_down());
        s.run(2);
        EXPECT_EQ(s.clicks, 0);
    }
}

// Each kind of button the menu's scripted player presses: a step of the menu, a tip in the city,
// a button a tutorial marker points at.
TEST(MenuAutopilotTouch, does_not_press_a_covered_button_and_presses_it_once_uncovered) {
    struct Case {
        const char* button;
        const char* marker;  // shown while the button is pointed at; none for the rest
    };
    const Case cases[] = {{"ConsentAccept", nullptr}, {"TipOk", nullptr}, {"MarketButton", "MarketButtonGuidence"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuAutopilot::enabled_for_run = true;
        Screen s(c.button);
        if (c.marker) s.scene().create_object(c.marker);
        s.scene().create_object("Player").add_component<MenuAutopilot>();
        s.cover();
        s.run(180);
        EXPECT_EQ(s.clicks, 0) << "a touch there lands on the panel";
        s.uncover();
        s.run(90);  // the longest reading pause is a second
        EXPECT_EQ(s.clicks, 1);
        EXPECT_FALSE(s.input().pointer_down());
        MenuAutopilot::enabled_for_run = false;
    }
}

TEST(MenuAutopilotTouch, switched_off_with_a_touch_down_lifts_it) {
    MenuAutopilot::enabled_for_run = true;
    Screen s("TipOk");
    auto& player = s.scene().create_object("Player").add_component<MenuAutopilot>();
    for (int frame = 0; frame < 120 && !s.input().pointer_down(); ++frame) s.run(1);
    ASSERT_TRUE(s.input().pointer_down());
    player.set_enabled(false);
    EXPECT_FALSE(s.input().pointer_down()) << "a touch held on would swallow the next player's";
    MenuAutopilot::enabled_for_run = false;
}

}  // namespace
