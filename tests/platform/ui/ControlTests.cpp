/*
 * Plays pointer input into a small UI scene and checks which control receives it, what its
 * listeners then hear and how the control is drawn. Pointer state is set on the engine's input and
 * acted on when a frame runs, so an ordinary press and release take a frame each. Hit tests, by
 * contrast, are asked straight after a change, with no frame between. The button tests share a
 * fixture of two overlapping buttons, while the others build their own scene.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace vc;

namespace {

// A designer target for button bindings: records what reached it.
class Receiver : public Component {
public:
    // A button binding finds its operation by the name given here, so these strings must match
    // those used in the tests. "Equipped" keeps its argument in the record, "pause_panel" drops
    // it.
    Receiver() {
        bind("Equipped", [this](const OpArg& a) { calls.push_back("Equipped:" + a.as_string()); });
        bind("pause_panel", [this](const OpArg&) { calls.push_back("pause_panel"); });
    }
    std::vector<std::string> calls;
};

// Two overlapping buttons at the same place (screen scale 1): `back` drawn first, `front` over it.
class ButtonStack : public testing::Test {
protected:
    // back covers x 100 to 300 and y 100 to 200; front covers x 150 to 350 and y 120 to 220. Both
    // hang under the same canvas, where the later one is drawn on top, so front has to be created
    // second.
    void SetUp() override {
        back_object = &s.element("back", {100, 100}, {200, 100});
        back = &back_object->add_component<Button>();
        back_object->add_component<Image>();
        front_object = &s.element("front", {150, 120}, {200, 100});
        front = &front_object->add_component<Button>();
        front_object->add_component<Image>();
        // The caption sits over the front button and belongs to it.
        s.element("caption", {0, 0}, {200, 100}, front_object).add_component<Label>().text = "Play";
        back->on_click.add_listener([this] { ++back_clicks; });
        front->on_click.add_listener([this] { ++front_clicks; });
    }

    vctest::UiScene s;
    // The scene owns the objects and components behind these pointers. Once a test destroys
    // front_object, neither it nor front may be used again.
    GameObject* back_object = nullptr;
    GameObject* front_object = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    int back_clicks = 0;
    int front_clicks = 0;
    // (200, 150) lies inside both rects. (120, 110) lies inside back but left of front's edge at x
    // = 150.
    const Vec2 overlap{200, 150};
    const Vec2 back_only{120, 110};
};

}  // namespace

TEST_F(ButtonStack, hit_test_picks_the_topmost_usable_button) {
    EXPECT_EQ(s.ui().hit_test(overlap), front);  // through its own caption
    EXPECT_EQ(s.ui().hit_test(back_only), back);
    EXPECT_EQ(s.ui().hit_test({10, 10}), nullptr);
    EXPECT_FALSE(s.ui().is_over_ui({10, 10}));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case makes front unusable by a different route, and each time the touch has to fall
    // through to back instead of being lost.
    const Case cases[] = {
        {"not usable", [this] { front->interactable = false; }},
        {"object switched off", [this] { front_object->set_active(false); }},
        {"button disabled", [this] { front->set_enabled(false); }},
        {"shrunk to nothing", [this] { front_object->transform().set_local_scale(Vec3{0.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(s.ui().hit_test(overlap), back);
        // All four settings are restored whichever one was changed, so the next case starts with a
        // usable front. The hit test below proves that before the loop goes on.
        front->interactable = true;
        front_object->set_active(true);
        front->set_enabled(true);
        front_object->transform().set_local_scale(Vec3{1.0f});
        EXPECT_EQ(s.ui().hit_test(overlap), front);
    }
}

TEST_F(ButtonStack, a_panel_in_front_swallows_touches_for_the_buttons_behind) {
    GameObject& panel = s.element("panel", {0, 0}, {1280, 720});
    panel.add_component<Image>();
    // The panel has an Image but no control: it ends the search with no button found, yet the
    // point still counts as over the UI.
    EXPECT_EQ(s.ui().hit_test(overlap), nullptr);
    EXPECT_TRUE(s.ui().is_over_ui(overlap));
    s.tap(overlap);
    EXPECT_EQ(front_clicks + back_clicks, 0);

    // A panel that is not a raycast target (a tint overlay) lets touches through.
    panel.get_component<Image>()->raycast_target = false;
    EXPECT_EQ(s.ui().hit_test(overlap), front);
}

TEST_F(ButtonStack, a_click_needs_press_and_release_on_the_same_usable_button) {
    s.tap(overlap);
    EXPECT_EQ(front_clicks, 1);
    EXPECT_EQ(back_clicks, 0);

    // Pressed visual while held; released elsewhere: no click.
    s.press(overlap);
    EXPECT_TRUE(front->pressed());
    EXPECT_EQ(s.ui().pressed(), front);
    s.release({1000, 600});
    EXPECT_FALSE(front->pressed());
    EXPECT_EQ(front_clicks, 1);

    // Becoming unusable while held drops the press.
    s.press(overlap);
    front->interactable = false;
    // With front unusable, the pointer is now over back. back must not inherit the click, because
    // the press did not start on it.
    s.release(overlap);
    EXPECT_EQ(front_clicks, 1);
    EXPECT_EQ(back_clicks, 0);

    // A button destroyed while held is simply gone.
    front->interactable = true;
    s.press(overlap);
    s.world.scene().destroy(*front_object);
    // The frame lets the destruction take effect before pressed() is read. From here on the test
    // touches only back.
    s.world.run(1);
    EXPECT_EQ(s.ui().pressed(), nullptr);
    s.release(overlap);
    EXPECT_EQ(back_clicks, 0);

    // A press that lands while nothing is hit does not click a button reached on release.
    s.press({10, 10});
    s.release(back_only);
    EXPECT_EQ(back_clicks, 0);

    // Pressed and released within one frame (a fast tap) still clicks.
    s.world.engine->input().set_pointer(back_only, true);
    // Both changes come before a single frame, so the press has to be remembered as an event.
    // Reading just the final state would show a pointer that never went down.
    s.world.engine->input().set_pointer(back_only, false);
    s.world.run(1);
    EXPECT_EQ(back_clicks, 1);
}

TEST_F(ButtonStack, tint_follows_the_button_state_in_the_draw_list) {
    // Finds the draw item made by the button's own Image and builds the list anew on each call, so
    // it sees the current state. A missing item gives all zeros, which fails the check for 1.0 at
    // rest.
    auto tint_of = [this](const Button* b) {
        for (const UiDrawItem& item : s.ui().draw_list()) {
            if (item.source == b->game_object().get_component<Image>()) return item.color;
        }
        return Color{0, 0, 0, 0};
    };
    EXPECT_FLOAT_EQ(tint_of(front).r, 1.0f);
    s.press(overlap);
    EXPECT_FLOAT_EQ(tint_of(front).r, front->pressed_tint.r);
    s.release(overlap);
    front->interactable = false;
    EXPECT_FLOAT_EQ(tint_of(front).a, front->disabled_tint.a);
}

TEST(ButtonBinding, a_binding_by_name_reaches_the_operation_with_its_argument) {
    vctest::UiScene s;
    GameObject& hero = s.world.scene().create_object("hero");
    auto& receiver = hero.add_component<Receiver>();
    auto& button = s.element("buy", {0, 0}, {100, 100}).add_component<Button>();
    button.on_click.add(receiver, "Equipped", OpArg("Pistol"));
    // This binding names the game object, not the component, and still has to reach the Receiver
    // on it. The expected list also fixes the order: bindings run in the order they were added.
    button.on_click.add(hero, "pause_panel");
    s.tap({50, 50});
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Equipped:Pistol", "pause_panel"}));

    // A binding to an operation the target lacks is reported once, not on every click.
    s.world.engine->log().start_capture();
    button.on_click.add(receiver, "no_such_op");
    button.click();
    button.click();
    EXPECT_EQ(s.world.engine->log().count("UI call to missing operation no_such_op on hero"), 1u);

    // A destroyed target is skipped.
    s.world.scene().destroy(hero);
    s.world.run(1);
    // There is no result to compare: the bindings still name the dead target, and the test passes
    // if the click returns without touching it.
    button.click();
    SUCCEED();
}

TEST(SliderAndToggle, drag_sets_a_clamped_value_and_a_click_flips_a_toggle) {
    vctest::UiScene s;
    GameObject& o = s.element("volume", {100, 100}, {200, 20});
    auto& slider = o.add_component<Slider>();
    auto& fill = s.element("fill", {0, 0}, {200, 20}, &o).add_component<Image>();
    // The fill lies over the slider, so it must let touches through for the drag to reach the
    // slider itself.
    fill.raycast_target = false;
    slider.fill.reset(&fill);
    slider.min_value = 0.0f;
    slider.max_value = 10.0f;
    std::vector<float> seen;
    slider.on_value_changed.add_value_listener([&](const OpArg& a) { seen.push_back(a.as_float()); });

    auto& in = s.world.engine->input();
    in.set_pointer({150, 110}, true);
    s.world.run(1);
    in.set_pointer({1000, 110}, true);  // dragged beyond the end
    s.world.run(1);
    in.set_pointer({1000, 110}, false);
    s.world.run(1);
    // The track runs from x = 100 to 300, so a press at 150 is a quarter of the way: 0.25 * 10 =
    // 2.5. Dragging to 1000 is held at 10, and the release at the same spot adds no third entry.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_FLOAT_EQ(fill.fill_amount(), 1.0f);
    slider.whole_numbers = true;
    slider.set_value(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);

    GameObject& t = s.element("sound", {500, 500}, {50, 50});
    auto& toggle = t.add_component<Toggle>();
    GameObject& mark = s.element("mark", {0, 0}, {50, 50}, &t);
    toggle.checkmark.reset(&mark);
    // Fixes the starting state as off, so two taps must report 1 and then 0 and leave the
    // checkmark hidden.
    toggle.set_is_on_without_notify(false);
    std::vector<int> states;
    toggle.on_value_changed.add_value_listener([&](const OpArg& a) { states.push_back(a.as_int()); });
    s.tap({520, 520});
    s.tap({520, 520});
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
    EXPECT_FALSE(mark.active_self());
}

TEST(CanvasOrder, a_canvas_with_a_higher_sort_order_is_on_top) {
    vctest::UiScene s;
    GameObject& overlay = s.world.scene().create_object("Overlay");
    overlay.add_component<Canvas>().sort_order = 5;
    s.canvas->sort_order = 0;
    GameObject& top = s.element("top", {0, 0}, {100, 100}, &overlay);
    // Neither button has an Image: the hit test needs only the element's rect and the control.
    // Both cover the same square, so the canvas order alone decides between them.
    auto& top_button = top.add_component<Button>();
    auto& low_button = s.element("low", {0, 0}, {100, 100}).add_component<Button>();
    EXPECT_EQ(s.ui().hit_test({50, 50}), &top_button);
    overlay.set_active(false);
    EXPECT_EQ(s.ui().hit_test({50, 50}), &low_button);
}
