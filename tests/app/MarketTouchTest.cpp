// The city's pause, settings, instant-buy and market screens pressed with taps, as a phone sends
// them: finger events through the SDL input layer at each button's place on a 1280x720 screen.
#include <gtest/gtest.h>

#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Settings.h"
#include "platform/render/TouchControls.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "support/SmallCity.h"
#include "support/TestSupport.h"

namespace {

constexpr int W = 1280, H = 720;

// Finger positions are fractions of the window from its top left, not pixels. The down and up
// events share one finger id, so they read as a single touch.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A small city run frame by frame with touch as its only input. Members are built in declaration
// order, and `in` is constructed from `settings`, so `settings` must stay above it.
struct TouchCity {
    vctest::World w{"first", [](vc::Scene& s) { content::city::build_city(s, vctest::small_city(3)); }};
    vc::Settings settings = vc::Settings::defaults();
    vc::sdl::SdlInput in{settings};

    // The tutorial key is stored before the scene loads, so the load already finds it. The pause
    // flag is static and outlives a scene, so it is cleared here and again in the destructor to
    // keep one test from affecting the next.
    TouchCity() {
        Save_Playerpref::Save_string(foundation::keys::kTutorialIngame, "1");  // past the first play's tutorial
        w.engine->scenes().load_now("first");
        Pause_functionality::pause = false;
        frames(2);
    }
    ~TouchCity() { Pause_functionality::pause = false; }
    // Looks the object up anew on each call, which matters because the market's exit reloads the
    // scene and a pointer kept from before would be stale.
    vc::GameObject* find(std::string_view name) {
        for (const auto& o : w.scene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
    // A name that is not found counts as not shown, just like an inactive object.
    bool shown(std::string_view name) {
        vc::GameObject* o = find(name);
        return o && o->active_in_hierarchy();
    }
    // Events go in first, then the gathered input is applied to the engine, and only then does the
    // frame run, so a tap acts in the frame it arrives in.
    void frame(std::initializer_list<SDL_Event> events) {
        w.scene().system<vc::UiSystem>().set_screen_size(vc::Vec2(W, H));  // as the window does each frame
        auto& touch = w.scene().system<vc::TouchControls>();
        for (const SDL_Event& e : events) in.handle(e, &touch, W, H);
        in.apply(w.engine->input(), &touch, W, H);
        w.run(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame({});
    }
    // A tap at the middle of the named control, as it stands on the screen now.
    void tap(std::string_view name) {
        vc::GameObject* o = find(name);
        // A failed ASSERT leaves only `tap`; the calling test carries on.
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->active_in_hierarchy()) << name << " is not on screen";
        const vc::Vec2 c = o->get_component<vc::UiElement>()->screen_rect().center();  // from the bottom left
        // The rectangle counts y upwards and touch counts it downwards, so y is flipped: a centre
        // at (320, 540) becomes (0.25, 0.25).
        const float x = c.x / W, y = (H - c.y) / H;
        // Press and release go in separate frames, so the interface sees the finger held before it
        // lifts.
        frame({finger(SDL_FINGERDOWN, x, y)});
        frame({finger(SDL_FINGERUP, x, y)});
    }
};

}  // namespace

TEST(MarketTouch, taps_reach_the_pause_settings_instant_buy_and_every_market_tab) {
    TouchCity c;
    c.tap("PauseButton");
    EXPECT_TRUE(c.shown("PausePanel"));
    // The open panel covers the gameplay screen's other buttons.
    c.tap("InstantBuyButton");
    c.tap("MarketButton");
    // The market gets the same eight frames as in the real opening below, so one that opened late
    // would be caught too.
    c.frames(8);
    EXPECT_FALSE(c.shown("InstantBuyPanel"));
    EXPECT_FALSE(c.shown("MarketRoomWithCam"));
    c.tap("SettingsButton");
    EXPECT_TRUE(c.shown("SettingsPanel"));
    c.tap("SettingsBackButton");
    EXPECT_FALSE(c.shown("SettingsPanel"));
    c.tap("ResumeButton");
    EXPECT_FALSE(c.shown("PausePanel"));
    EXPECT_FALSE(Pause_functionality::pause);

    c.tap("InstantBuyButton");
    EXPECT_TRUE(c.shown("InstantBuyPanel"));
    c.tap("CloseInstantBuy");
    EXPECT_FALSE(c.shown("InstantBuyPanel"));

    c.tap("MarketButton");
    c.frames(8);
    ASSERT_TRUE(c.shown("MarketRoomWithCam"));
    const struct {
        const char* tab;
        const char* system;
    } tabs[] = {{"ClothesTabButton", "ClothesSystem"},
                {"MeleeTabButton", "MeleeCombatSystem"},
                {"GunsTabButton", "GunsSystem"}};
    // The guns tab comes last, so it is the chosen one when the gun store's buttons are tapped
    // next.
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        c.tap(t.tab);
        EXPECT_TRUE(c.shown(t.system));
    }
    c.tap("CloseGunStore");
    EXPECT_FALSE(c.shown("GunStore"));
    c.tap("OpenGunStore");
    EXPECT_TRUE(c.shown("GunStore"));

    c.tap("MeleeTabButton");
    c.tap("Combo2ShowReel");
    EXPECT_TRUE(c.find("MarketPreviewPlayer")->get_component<vc::Animator>()->get_bool("Combo2"));

    // The way out reloads the city, back in play.
    c.tap("MarketExit");
    c.frames(3);
    EXPECT_FALSE(Pause_functionality::pause);
    EXPECT_FALSE(c.shown("MarketRoomWithCam"));
    EXPECT_TRUE(c.shown("PlayerControlUI"));
}
