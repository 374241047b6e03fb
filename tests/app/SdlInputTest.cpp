// The SDL input layer turned into named buttons, keys and axes, fed with hand-made SDL events
// (no window or SDL start-up needed).
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Settings.h"
#include "platform/render/TouchControls.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestSupport.h"

namespace {

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 600;
    e.motion.y = 300;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

struct InputFixture : ::testing::Test {
    static constexpr int W = 1280, H = 720;
    vctest::World world;
    vc::Settings settings = vc::Settings::defaults();
    vc::Input input;
    void feed(vc::sdl::SdlInput& in, std::initializer_list<SDL_Event> events, vc::TouchControls* touch = nullptr) {
        for (const SDL_Event& e : events) in.handle(e, touch, W, H);
        in.apply(input, touch, W, H);
    }
};

TEST_F(InputFixture, DefaultDesktopBindings) {
    vc::sdl::SdlInput in(settings);
    feed(in, {key(SDLK_w, true), key(SDLK_LSHIFT, true), key(SDLK_SPACE, true), key(SDLK_c, true), key(SDLK_TAB, true),
              key(SDLK_ESCAPE, true)});
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.button("Run"));
    EXPECT_TRUE(input.key("LeftShift"));
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_TRUE(input.key("Space"));
    EXPECT_TRUE(input.button_pressed("Space"));
    EXPECT_TRUE(input.key("c"));
    EXPECT_TRUE(input.button("Tab"));
    EXPECT_TRUE(input.key_pressed("Tab"));
    EXPECT_TRUE(input.key("Escape"));
    EXPECT_TRUE(input.key("w"));  // raw key names come through as well
    input.end_frame();
    feed(in, {key(SDLK_w, false), key(SDLK_a, true), key(SDLK_SPACE, false)});
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.button_released("Jump"));
    EXPECT_FALSE(input.key("w"));
    // Opposite keys cancel.
    feed(in, {key(SDLK_d, true)});
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
}

// Desktop mouse look: a plain move turns nothing; a click into the view locks the cursor (the
// click itself presses nothing), then every move looks; Escape or a loss of focus releases it.
TEST_F(InputFixture, AClickIntoTheViewLocksTheCursorForMouseLookUntilEscape) {
    vc::TouchControls& touch = world.scene().system<vc::TouchControls>();
    vc::sdl::SdlInput in(settings);
    feed(in, {motion(40, 0)}, &touch);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
    EXPECT_FALSE(in.locked());

    feed(in, {click(SDL_MOUSEBUTTONDOWN, 600, 300)}, &touch);
    EXPECT_TRUE(in.locked());
    EXPECT_FALSE(input.pointer_down()) << "the locking click is used up";
    feed(in, {click(SDL_MOUSEBUTTONUP, 600, 300), motion(40, -20)}, &touch);
    EXPECT_NEAR(input.axis("Mouse X"), 40.0f * settings.mouse_sensitivity, 1e-4f);
    EXPECT_NEAR(input.axis("Mouse Y"), 20.0f * settings.mouse_sensitivity, 1e-4f);

    feed(in, {key(SDLK_ESCAPE, true)}, &touch);
    EXPECT_FALSE(in.locked());
    EXPECT_FALSE(input.key("Escape")) << "the Escape that releases the cursor is used up";
    feed(in, {key(SDLK_ESCAPE, false), motion(40, 0)}, &touch);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);

    feed(in, {click(SDL_MOUSEBUTTONDOWN, 600, 300), click(SDL_MOUSEBUTTONUP, 600, 300)}, &touch);
    ASSERT_TRUE(in.locked());
    in.release_all(&touch);  // focus lost
    EXPECT_FALSE(in.locked());
}

TEST_F(InputFixture, AClickOnAControlOrTheGamesButtonsDoesNotLock) {
    vc::TouchControls& touch = world.scene().system<vc::TouchControls>();
    vc::sdl::SdlInput in(settings);
    const vc::Vec2 jump = touch.centre_px(*touch.find("Jump"), W, H);
    touch.find("Jump")->also_key = "Space";  // as the hero's HUD sets it: the wall run's key
    feed(in, {click(SDL_MOUSEBUTTONDOWN, static_cast<int>(jump.x), static_cast<int>(jump.y))}, &touch);
    EXPECT_FALSE(in.locked());
    EXPECT_TRUE(input.button("Jump"));
    feed(in, {click(SDL_MOUSEBUTTONUP, static_cast<int>(jump.x), static_cast<int>(jump.y))}, &touch);

    in.set_lock_filter([](const vc::Vec2& p) { return p.y < H / 2.0f; });  // the top half holds the game's buttons
    feed(in, {click(SDL_MOUSEBUTTONDOWN, 600, 100)}, &touch);
    EXPECT_FALSE(in.locked());
    EXPECT_TRUE(input.pointer_down()) << "the click reaches the game's button";
}

// A press on one of the game's own buttons is for that button only: with or without on-screen
// controls, with the left button it neither fires nor looks while held (even dragged off the
// button), with the right it presses no binding either; a press beside every button still fires.
TEST(SdlInputOverUi, APressOnTheGamesButtonReachesNoBindingWhileHeld) {
    constexpr int W = InputFixture::W, H = InputFixture::H;
    for (const bool on_screen_controls : {true, false}) {
        SCOPED_TRACE(on_screen_controls ? "on-screen controls" : "no on-screen controls");
        vctest::UiScene s;
        s.ui().set_screen_size(vc::Vec2(W, H));
        // Top right, over the controls' look area, as the game's weapon and pause buttons are.
        vc::GameObject& object = s.element("guns", {1000, 560}, {200, 100});
        auto& button = object.add_component<vc::Button>();
        object.add_component<vc::Image>();
        int clicks = 0;
        button.on_click.add_listener([&] { ++clicks; });
        vc::TouchControls& touch = s.world.scene().system<vc::TouchControls>();
        touch.enabled = on_screen_controls;
        const vc::Settings settings = vc::Settings::defaults();
        vc::sdl::SdlInput in(settings);
        in.set_lock_filter([&](const vc::Vec2& p) { return !s.ui().is_over_ui(p); });  // as the window sets it
        vc::Input& input = s.world.engine->input();
        auto frame = [&](std::initializer_list<SDL_Event> events) {
            for (const SDL_Event& e : events) in.handle(e, &touch, W, H);
            in.apply(input, &touch, W, H);
            s.world.run(1);
        };
        auto drag_to = [](int x, int y) {
            SDL_Event e = motion(x - 1100, y - 110);
            e.motion.x = x;
            e.motion.y = y;
            return e;
        };
        const int bx = 1100, by = H - 610;  // the button's centre, window pixels from the top

        for (Uint8 mouse_button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
            SCOPED_TRACE(mouse_button == SDL_BUTTON_LEFT ? "left" : "right");
            SDL_Event down = click(SDL_MOUSEBUTTONDOWN, bx, by), up = click(SDL_MOUSEBUTTONUP, bx, by);
            down.button.button = up.button.button = mouse_button;
            in.handle(down, &touch, W, H);
            in.apply(input, &touch, W, H);
            EXPECT_FALSE(in.locked());
            EXPECT_FALSE(input.button("Fire"));
            EXPECT_FALSE(input.button("Laser"));
            s.world.run(1);
            frame({drag_to(bx + 300, by + 200)});  // dragged off the button, still held
            EXPECT_FALSE(input.button("Fire"));
            EXPECT_FALSE(input.button("Laser"));
            EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f) << "no look drag";
            frame({drag_to(bx, by), up});
            EXPECT_FALSE(input.button_released("Fire"));
        }
        EXPECT_EQ(clicks, 1) << "the left click still reaches the button";

        // Beside the button: the first click locks the cursor, the next one fires.
        frame({click(SDL_MOUSEBUTTONDOWN, 400, 300), click(SDL_MOUSEBUTTONUP, 400, 300)});
        ASSERT_TRUE(in.locked());
        in.handle(click(SDL_MOUSEBUTTONDOWN, 400, 300), &touch, W, H);
        in.apply(input, &touch, W, H);
        EXPECT_TRUE(input.button_pressed("Fire"));
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(InputFixture, RebindingMovesAKeyNameToAnotherKey) {
    std::vector<std::string> warnings;
    settings = vc::Settings::parse("key.c = v\nbutton.Jump = j\n", "settings", warnings);
    ASSERT_TRUE(warnings.empty());
    vc::sdl::SdlInput in(settings);
    feed(in, {key(SDLK_c, true), key(SDLK_SPACE, true)});
    EXPECT_FALSE(input.key("c")) << "the physical C no longer gives the game's \"c\"";
    EXPECT_FALSE(input.button("Jump"));
    feed(in, {key(SDLK_v, true), key(SDLK_j, true)});
    EXPECT_TRUE(input.key("c"));
    EXPECT_TRUE(input.button("Jump"));
}

TEST_F(InputFixture, TouchesDriveTheOnScreenControlsAndThePointer) {
    vc::TouchControls& touch = world.scene().system<vc::TouchControls>();
    vc::sdl::SdlInput in(settings);
    const vc::Vec2 stick = touch.centre_px(*touch.find("Joystick"), W, H);
    const vc::Vec2 jump = touch.centre_px(*touch.find("Jump"), W, H);
    touch.find("Jump")->also_key = "Space";  // as the hero's HUD sets it: the wall run's key
    feed(in,
         {finger(SDL_FINGERDOWN, 1, stick.x / W, stick.y / H),
          finger(SDL_FINGERMOTION, 1, (stick.x + 500) / W, stick.y / H),  // pushed fully right
          finger(SDL_FINGERDOWN, 2, jump.x / W, jump.y / H)},
         &touch);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_TRUE(input.key("Space"));
    EXPECT_FALSE(input.key("c"));  // only its own key
    EXPECT_TRUE(input.pointer_down());
    feed(in, {finger(SDL_FINGERUP, 1, 0, 0), finger(SDL_FINGERUP, 2, 0, 0)}, &touch);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_FALSE(input.key("Space"));
    EXPECT_FALSE(input.pointer_down());
    // A drag on the right of the screen looks around: "Mouse X/Y" scaled by the sensitivity.
    feed(in, {finger(SDL_FINGERDOWN, 3, 0.7f, 0.4f), finger(SDL_FINGERMOTION, 3, 0.7f + 100.0f / W, 0.4f)}, &touch);
    EXPECT_NEAR(input.axis("Mouse X"), 100.0f * settings.mouse_sensitivity, 1e-3f);
    // The pointer counts from the bottom-left, as the UI expects.
    EXPECT_NEAR(input.pointer_position().y, H - 0.4f * H, 1e-2f);
}

TEST_F(InputFixture, AClickOrTapWithinOneFrameStillPressesAndReleasesThePointer) {
    vc::sdl::SdlInput in(settings);
    SDL_Event down{}, up{};
    down.type = SDL_MOUSEBUTTONDOWN;
    up.type = SDL_MOUSEBUTTONUP;
    down.button.button = up.button.button = SDL_BUTTON_LEFT;
    down.button.x = up.button.x = 100;
    down.button.y = up.button.y = 200;
    for (const auto& events :
         {std::vector<SDL_Event>{down, up},
          std::vector<SDL_Event>{finger(SDL_FINGERDOWN, 4, 0.1f, 0.2f), finger(SDL_FINGERUP, 4, 0.1f, 0.2f)}}) {
        for (const SDL_Event& e : events) in.handle(e, nullptr, W, H);
        in.apply(input, nullptr, W, H);
        EXPECT_TRUE(input.pointer_pressed());
        EXPECT_TRUE(input.pointer_released());
        EXPECT_FALSE(input.pointer_down());
        input.end_frame();
        in.apply(input, nullptr, W, H);
        EXPECT_FALSE(input.pointer_pressed()) << "one press only";
    }
}

// A button clicks when the press is let go over it: the release of a tap must be where the
// finger lifted, not where the mouse last was.
TEST_F(InputFixture, ATapIsReleasedWhereTheFingerLiftedUntilTheMouseMovesAgain) {
    vc::sdl::SdlInput in(settings);
    for (const bool same_frame : {false, true}) {
        SCOPED_TRACE(same_frame ? "down and up in one frame" : "down, then up a frame later");
        if (same_frame) {
            feed(in, {finger(SDL_FINGERDOWN, 5, 0.1f, 0.2f), finger(SDL_FINGERUP, 5, 0.1f, 0.2f)});
        } else {
            feed(in, {finger(SDL_FINGERDOWN, 5, 0.1f, 0.2f)});
            input.end_frame();
            feed(in, {finger(SDL_FINGERUP, 5, 0.1f, 0.2f)});
        }
        EXPECT_TRUE(input.pointer_released());
        EXPECT_NEAR(input.pointer_position().x, 0.1f * W, 1e-2f);
        EXPECT_NEAR(input.pointer_position().y, H - 0.2f * H, 1e-2f);
        input.end_frame();
    }
    feed(in, {motion(5, 5)});
    EXPECT_NEAR(input.pointer_position().x, 600.0f, 1e-2f) << "the mouse has the pointer again";
}

TEST_F(InputFixture, AKeyTappedWithinOneFramePressesAndReleasesItsBindingsOnce) {
    vc::sdl::SdlInput in(settings);
    feed(in, {key(SDLK_SPACE, true), key(SDLK_SPACE, false), key(SDLK_r, true), key(SDLK_r, false)});
    for (const char* b : {"Jump", "Reload"}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(input.button_pressed(b));
        EXPECT_TRUE(input.button_released(b));
        EXPECT_FALSE(input.button(b));
    }
    EXPECT_TRUE(input.key_pressed("Space"));  // a key name bound to the same key
    EXPECT_TRUE(input.key_pressed("r"));      // the raw key
    EXPECT_FALSE(input.key("r"));
    input.end_frame();
    feed(in, {});
    EXPECT_FALSE(input.button_pressed("Jump")) << "one press only";
    EXPECT_FALSE(input.key_pressed("r"));
    // A key held across frames is pressed once, as before.
    feed(in, {key(SDLK_SPACE, true)});
    EXPECT_TRUE(input.button_pressed("Jump"));
    input.end_frame();
    feed(in, {});
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_FALSE(input.button_pressed("Jump"));
}

TEST_F(InputFixture, KnownSourcesAreRealKeysMouseButtonsAndPadButtons) {
    for (const char* s : {"w", "space", "left shift", "f11", "mouse left", "pad a", "pad leftshoulder",
                          "pad righttrigger", "pad leftx-", "pad leftx+"}) {
        EXPECT_TRUE(vc::sdl::SdlInput::known_source(s)) << s;
    }
    for (const char* s : {"nosuchkey", "mouse fourth", "pad z", "pad leftx", "pad lefty-", ""})
        EXPECT_FALSE(vc::sdl::SdlInput::known_source(s)) << s;
    EXPECT_EQ(vc::sdl::SdlInput::key_name(SDLK_LSHIFT), "left shift");
    // Every default binding names a source the window can produce.
    const vc::Settings d = vc::Settings::defaults();
    for (const auto& [name, sources] : d.buttons) {
        for (const auto& s : sources) EXPECT_TRUE(vc::sdl::SdlInput::known_source(s)) << name << ": " << s;
    }
}

}  // namespace

namespace {

TEST(OutsideLinks, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true},   {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"", false},
        {"https://example.org/a b", false},    {"https://x\n--flag", false},   {"HTTPS://EXAMPLE.ORG", true},
    };
    for (const Case& c : cases) EXPECT_EQ(vc::sdl::SdlWindow::is_openable_url(c.url), c.opened) << c.url;
}

}  // namespace
