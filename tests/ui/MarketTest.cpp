// The market over the city: the market button opens the room a tenth of a second later with its
// own camera and light and nothing of the street view left, the market's balance and offer, the
// tabs, the tutorial's market steps, and the preview model (its outfit, its show-reels).
#include <gtest/gtest.h>

#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "content/hero/HeroAnimator.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/SmallCity.h"
#include "support/TestSupport.h"
#include "ui/Melee_combat_system_market_ui.h"
#include "ui/Tutorial_ingame.h"
#include "ui/UI_Manager.h"
#include "ui/market_clothes_start_texture_selection.h"
#include "ui/stroreopen.h"

namespace {

// The city with its menus and market; `outfit` is stored as the worn outfit before it loads.
struct City {
    // World's constructor already loads the city once, before the test has stored anything. The
    // constructor below therefore loads it a second time.
    vctest::World w{"first", [](vc::Scene& s) { content::city::build_city(s, vctest::small_city(3)); }};
    ui::UI_Manager* m = nullptr;

    // The order matters: the saves need the store that `w` has just bound, and the scene must be
    // loaded after them for its components to find the stored values. An empty `outfit` stores
    // nothing, which leaves the worn outfit at its default.
    explicit City(const std::string& outfit = {}) {
        Save_Playerpref::Save_string(foundation::keys::kTutorialIngame, "1");  // past the first play's tutorial
        if (!outfit.empty()) Save_Playerpref::Save_string(foundation::keys::kClothesSave, outfit);
        w.engine->scenes().load_now("first");
        // The pause flag is static, so it does not start afresh with the scene and is cleared by
        // hand before the first frames run.
        Pause_functionality::pause = false;
        w.run(2);
        // Looked up only after the second load, since a pointer taken from the first city would
        // refer to a scene that has been replaced. `at(0)` throws if the city has no UI_Manager.
        m = w.scene().find_components<ui::UI_Manager>().at(0);
    }
    // Both flags are static and outlive the world; left set, they would carry a paused game or
    // tutorial mode into the next test in the same process.
    ~City() {
        Pause_functionality::pause = false;
        ui::Tutorial_ingame::tutorial_mode = false;
    }
    // Returns the first object with this name, inactive ones included. A missing name records a
    // failure and hands back the scene's first object, so a reference can still be returned; later
    // failures in the same test may only follow from that.
    vc::GameObject& object(std::string_view name) {
        for (const auto& o : w.scene().objects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *w.scene().objects().front();
    }
    // Calls the button's click directly instead of moving the pointer, so the result does not
    // depend on screen size or layout.
    void press(std::string_view button) { object(button).get_component<vc::Button>()->click(); }
    // Asks about the whole parent chain: an object that is itself active still counts as not shown
    // when one of its parents is off.
    bool shown(std::string_view name) { return object(name).active_in_hierarchy(); }
    void open_market() {
        press("MarketButton");
        // Nine frames are 0.15 s, just past the tenth of a second the room takes to open. The wait
        // runs out even though the press has paused the game.
        w.run(9);
    }
    vc::GameObject& preview() { return object("MarketPreviewPlayer"); }
};

}  // namespace

TEST(Market, the_market_button_opens_the_room_a_tenth_of_a_second_later_with_only_its_own_view) {
    City c;
    vc::Camera* street = c.m->player_cam.get();
    ASSERT_NE(street, nullptr);
    // Makes sure the street camera is the main one to begin with; otherwise the later switch to
    // the market's camera would prove nothing.
    ASSERT_EQ(vc::Camera::main(c.w.scene()), street);

    c.press("MarketButton");
    EXPECT_TRUE(Pause_functionality::pause) << "paused at the press";
    c.w.run(3);  // 0.05 s
    EXPECT_FALSE(c.shown("MarketRoomWithCam"));
    EXPECT_TRUE(street->enabled());
    c.w.run(5);  // 0.13 s
    ASSERT_TRUE(c.shown("MarketRoomWithCam"));
    EXPECT_TRUE(c.shown("MarketUI"));
    EXPECT_TRUE(Pause_functionality::pause);

    // Only the room's camera draws (no street view, no minimap) and only its light shines.
    vc::Camera* main = vc::Camera::main(c.w.scene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->game_object().name(), "MarketCamera");
    for (vc::Camera* cam : c.w.scene().find_components<vc::Camera>()) {
        if (cam != main) {
            EXPECT_FALSE(cam->is_active_and_enabled()) << cam->game_object().name();
        }
    }
    vc::Light* sun = c.w.scene().system<vc::RenderSystem>().sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->game_object().name(), "MarketLight");
    // The preview model stands in the camera's view.
    const vc::Vec3 at = main->world_to_viewport_point(c.preview().transform().position() + vc::Vec3{0.0f, 1.0f, 0.0f});
    // A positive z means the point is in front of the camera. The x and y limits are fractions of
    // the view, so x below 0.5 keeps the model in the left half.
    EXPECT_GT(at.z, 0.0f);
    EXPECT_GT(at.x, 0.05f);
    EXPECT_LT(at.x, 0.5f) << "left of the tab panels";
    EXPECT_GT(at.y, 0.2f);
    EXPECT_LT(at.y, 0.9f);

    // Nothing of the gameplay screen is left on or under the market.
    EXPECT_FALSE(c.shown("PlayerControlUI"));
    for (const char* hidden : {"PauseButton", "MarketButton", "InstantBuyButton", "OfferGameplay"})
        EXPECT_FALSE(c.shown(hidden)) << hidden;
    // The market's own canvas sets the threshold: each canvas sorted below it must be off, while
    // those at the same order or above are not looked at.
    const int market_order = c.m->game_object().get_component<vc::Canvas>()->sort_order;
    for (vc::Canvas* canvas : c.w.scene().find_components<vc::Canvas>()) {
        if (canvas->sort_order < market_order) {
            EXPECT_FALSE(canvas->is_active_and_enabled()) << canvas->game_object().name();
        }
    }
}

TEST(Market, the_market_keeps_every_click_for_itself_with_the_cursor_free) {
    City c;
    c.w.engine->input().set_cursor_locked(true);  // looking around with the mouse when the button is pressed
    c.open_market();
    EXPECT_FALSE(c.w.engine->input().cursor_locked());
    auto& ui = c.w.scene().system<vc::UiSystem>();
    // The points below are in pixels, so the screen size is fixed first, and a frame is run before
    // they are tested against the layout.
    ui.set_screen_size(vc::Vec2(1280.0f, 720.0f));
    c.w.run(1);
    // Beside the buttons, over the room and the preview: still the market's, so no click there locks
    // the cursor (the window locks it only for clicks that are not over the game's screens).
    for (const vc::Vec2 p : {vc::Vec2(300.0f, 360.0f), vc::Vec2(100.0f, 600.0f), vc::Vec2(640.0f, 200.0f)})
        EXPECT_TRUE(ui.is_over_ui(p)) << p.x << "," << p.y;
}

TEST(Market, a_drag_across_the_room_turns_the_preview_and_one_from_a_button_does_not) {
    City c;
    c.open_market();
    c.w.scene().system<vc::UiSystem>().set_screen_size(vc::Vec2(1280.0f, 720.0f));
    vc::Input& in = c.w.engine->input();
    vc::Transform& model = c.preview().transform();
    // Presses at `from` for one frame without moving, slides `dx` pixels in ten equal steps, then
    // releases. The still first frame makes the press land on `from` itself, which decides whether
    // the drag belongs to the room or to a button.
    auto drag = [&](vc::Vec2 from, float dx) {
        const glm::quat before = model.rotation();
        in.set_pointer(from, true);
        c.w.run(1);
        for (int i = 1; i <= 10; ++i) {
            in.set_pointer(from + vc::Vec2(dx * static_cast<float>(i) / 10.0f, 0.0f), true);
            c.w.run(1);
        }
        in.set_pointer(from + vc::Vec2(dx, 0.0f), false);
        c.w.run(1);
        // The inverse of the old rotation times the new one is the turn made by this drag alone,
        // whatever way the model faced before. Its angle shows how far the model turned, not in
        // which direction: 120 pixels at half a degree each give 60.
        return glm::degrees(glm::angle(glm::inverse(before) * model.rotation()));
    };
    EXPECT_NEAR(drag(vc::Vec2(300.0f, 360.0f), 120.0f), 60.0f, 1.0f) << "half a degree a pixel";
    // From the Clothes tab button (top bar): the tab opens, the model stays.
    EXPECT_NEAR(drag(vc::Vec2(570.0f, 678.0f), 120.0f), 0.0f, 0.01f);
}

TEST(Market, the_offer_is_drawn_at_each_opening_and_collected_into_the_balance_the_market_shows) {
    City c;
    const int before = Money::balance();
    c.open_market();
    const int offer = c.m->random_int_value;
    EXPECT_GE(offer, 500);
    EXPECT_LT(offer, 2000);
    EXPECT_EQ(c.m->text_mesh_reward_money_decide_text_market->text, ui::UI_Manager::offer_text(offer));
    // The label still shows the balance from before the opening: outside tutorial mode, opening
    // the market pays nothing by itself.
    EXPECT_EQ(c.m->total_score_market->text, Money::label_of(before));

    c.press("MarketCollect");
    c.w.run(1);
    EXPECT_EQ(Money::balance(), before + offer);
    EXPECT_EQ(c.m->total_score_market->text, Money::label_of(before + offer)) << "the market's own balance";
    // The offer is neither used up nor drawn again by collecting: with an offer of 700, two
    // presses add 1400.
    c.press("MarketCollect");
    c.w.run(1);
    EXPECT_EQ(Money::balance(), before + 2 * offer) << "collecting again without reopening adds the same offer";
}

TEST(Market, each_tab_shows_its_own_system_and_hides_the_other_two) {
    City c;
    c.open_market();
    for (const char* t : {"GunsSystem", "ClothesSystem", "MeleeCombatSystem"})
        EXPECT_FALSE(c.shown(t)) << t << ": no tab before one is chosen";
    EXPECT_TRUE(c.shown("GunsPosterUpgrades"));
    const struct {
        const char* button;
        const char* system;
    } tabs[] = {{"ClothesTabButton", "ClothesSystem"},
                {"GunsTabButton", "GunsSystem"},
                {"MeleeTabButton", "MeleeCombatSystem"},
                {"GunsTabButton", "GunsSystem"}};
    // Guns comes round twice, so a tab is also opened again after another one has hidden it, and
    // the gun store is on show for the checks that follow. No frame is run after a press, so the
    // switch has to happen within the click.
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.button);
        c.press(t.button);
        for (const char* s : {"GunsSystem", "ClothesSystem", "MeleeCombatSystem"})
            EXPECT_EQ(c.shown(s), std::string(s) == t.system) << s;
    }
    // The gun store panel's activation put the feature posters away; it closes and opens again.
    EXPECT_FALSE(c.shown("GunsPosterUpgrades"));
    EXPECT_FALSE(c.shown("GunsPosterOutfits"));
    EXPECT_TRUE(c.shown("GunStore"));
    c.press("CloseGunStore");
    EXPECT_FALSE(c.shown("GunStore"));
    c.press("OpenGunStore");
    EXPECT_TRUE(c.shown("GunStore"));
    EXPECT_FALSE(c.shown("GunsPosterUpgrades")) << "posters stay away";
}

TEST(Market, in_tutorial_mode_every_opening_adds_2000_and_the_guns_tab_moves_the_marker_on) {
    City c;
    // The stored key set by City marks the tutorial as done, so the mode is switched on by hand
    // once the city is up.
    ui::Tutorial_ingame::tutorial_mode = true;
    // Shown first, so that finding it hidden after the opening means the market button put it
    // away.
    c.m->market_button_guidence->set_active(true);
    const int before = Money::balance();
    c.open_market();
    EXPECT_EQ(Money::balance(), before + 2000);
    EXPECT_FALSE(c.m->market_button_guidence->active_self());
    EXPECT_TRUE(c.shown("GunsSelectionGuidence"));
    // Calls the handler without closing the market in between. The bonus is paid per opening and
    // not once per tutorial, so two openings make 2000 + 2000 = 4000.
    c.m->market_btn_click();  // opened again while the tutorial lasts
    c.w.run(9);
    EXPECT_EQ(Money::balance(), before + 4000);

    c.press("GunsTabButton");
    EXPECT_FALSE(c.shown("GunsSelectionGuidence"));
    EXPECT_TRUE(c.shown("PistolBtnGuidence"));
    EXPECT_TRUE(c.shown("GunsSystem"));
}

TEST(Market, the_preview_model_wears_the_stored_outfit_from_the_first_opening) {
    // With nothing stored, or with a name that is no known outfit, the preview falls back to the
    // red suit; a known name is worn as stored.
    const struct {
        const char* stored;
        const char* worn;
    } cases[] = {{"", "hero_suit_red"}, {"hero_suit_gold", "hero_suit_gold"}, {"no_such_suit", "hero_suit_red"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        City c(k.stored);
        auto* clothes = c.preview().get_component<ui::market_clothes_start_texture_selection>();
        ASSERT_NE(clothes, nullptr);
        ASSERT_TRUE(clothes->player_clone);
        c.open_market();
        EXPECT_EQ(clothes->player_clone->material.main_texture, k.worn);
        // It looked once: a later change of the stored outfit is not followed.
        Save_Playerpref::Save_string(foundation::keys::kClothesSave, "hero_suit_black");
        // Switching to the clothes tab and running a few frames gives the component a chance to
        // read the key again, which it must not take.
        c.press("ClothesTabButton");
        c.w.run(5);
        EXPECT_EQ(clothes->player_clone->material.main_texture, k.worn);
    }
}

// What a suit shows of its texture: the texture's mean colour times the material's colour.
vc::Color drawn(vc::Scene& scene, const std::string& texture, const vc::Color& c) {
    const vc::TextureImage& img = scene.system<vc::RenderSystem>().textures().get(texture);
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const vc::Color p = img.pixel(x, y);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
        }
    }
    // The width is converted before multiplying, so the pixel count and the divisions below are
    // done in double. As an example, a mean red of 0.6 under a material red of 0.5 comes out as
    // 0.3.
    const double n = static_cast<double>(img.width) * img.height;
    return {static_cast<float>(sum[0] / n) * c.r, static_cast<float>(sum[1] / n) * c.g,
            static_cast<float>(sum[2] / n) * c.b, 1.0f};
}

TEST(Market, every_outfit_shows_in_its_own_colours_on_the_hero_and_the_preview) {
    City c;
    hero::Player_Tps_Controller& hero = *hero::Player_Tps_Controller::tps_controller;
    auto* preview = c.preview().get_component<ui::market_clothes_start_texture_selection>();
    ASSERT_TRUE(hero.Player_render);
    ASSERT_TRUE(preview && preview->player_clone);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(hero.clothes_texture.size(), 4u);
    for (const std::string& outfit : hero.clothes_texture) {
        SCOPED_TRACE(outfit);
        for (vc::MeshRenderer* r : {hero.Player_render.get(), preview->player_clone.get()}) {
            // The outfit is not put on here; its texture is combined with the colour the material
            // has now. With a mean green of 0.5, a tint of 0.9 gives 0.45 against 0.5 and fails
            // the 0.02 limit. On a mean of 0.1 the same tint shifts only 0.01 and passes, so dark
            // suits alone would not reveal it.
            const vc::Color shown = drawn(c.w.scene(), outfit, r->material.color);
            const vc::Color own = drawn(c.w.scene(), outfit, vc::Color{1.0f, 1.0f, 1.0f, 1.0f});
            EXPECT_NEAR(shown.r, own.r, 0.02f);
            EXPECT_NEAR(shown.g, own.g, 0.02f) << "a tint over the suit";
            EXPECT_NEAR(shown.b, own.b, 0.02f);
        }
    }
}

// The show-reel buttons on a preview model with the market's own controller.
TEST(MarketPreview, a_show_reel_plays_its_combo_once_and_a_second_press_switches_combo) {
    vctest::World w;
    vc::GameObject& model = w.scene().create_object("Preview");
    auto& anim = model.add_component<vc::Animator>();
    anim.set_controller(content::hero::hero_preview_animator_controller());
    model.add_component<vc::HumanoidRig>();
    auto& reel = model.add_component<ui::Melee_combat_system_market_ui>();
    // No city is loaded in this test, so the animator is handed to the reel here, before the first
    // frame runs.
    reel.dummy_player_anim.reset(&anim);
    w.run(1);
    // One character for each combo flag, a dash when it is off: "-2-" means that Combo2 alone is
    // set. Comparing the whole string also catches a flag left over from an earlier press.
    auto flags = [&] {
        return std::string(anim.get_bool("Combo1") ? "1" : "-") + (anim.get_bool("Combo2") ? "2" : "-") +
               (anim.get_bool("Combo3") ? "3" : "-");
    };

    ASSERT_TRUE(model.send("Show_Reel_combo2"));
    EXPECT_EQ(flags(), "-2-");
    w.run(6);  // past the 0.05 s crossfade
    EXPECT_EQ(anim.current_state_name(), "Combo2_Attack1");
    w.run(27);  // 0.55 s after the first press
    ASSERT_TRUE(model.send("Show_Reel_combo3"));
    EXPECT_EQ(flags(), "--3");
    // The frames add up to 6 + 27 + 28 = 61. The clearing is timed from the first press and the
    // second does not restart it, so Combo3's flag is gone after less than half a second.
    w.run(28);  // 1.02 s after the first press: its `later` cleared all three
    EXPECT_EQ(flags(), "---");

    // Combo 1 played alone: through its attacks once, back to idle, and not again.
    w.run(60 * 4);
    ASSERT_EQ(anim.current_state_name(), "Idle");
    ASSERT_TRUE(model.send("Show_Reel_combo1"));
    w.run(6);
    EXPECT_EQ(anim.current_state_name(), "Combo1_Attack1");
    // Counts changes into Idle rather than idle frames. The combo is already running when the loop
    // starts, so `was_idle` begins as false; a replay after the first return would bring the count
    // to 2.
    int idle_returns = 0;
    bool was_idle = false;
    for (int f = 0; f < 60 * 5; ++f) {
        w.run(1);
        const bool idle = anim.current_state_name() == "Idle";
        if (idle && !was_idle) ++idle_returns;
        was_idle = idle;
        // `rfind` with position 0 can match only at the very start, so this checks that the state
        // name does not begin with Combo2.
        EXPECT_EQ(anim.current_state_name().rfind("Combo2", 0), std::string_view::npos);
    }
    EXPECT_EQ(idle_returns, 1);
    EXPECT_TRUE(was_idle);
}

TEST(MarketPreview, the_store_panel_opens_closes_and_puts_its_posters_away_when_it_comes_on) {
    vctest::World w;
    vc::GameObject& poster1 = w.scene().create_object("Poster1");
    vc::GameObject& poster2 = w.scene().create_object("Poster2");
    vc::GameObject& store = w.scene().create_object("Store");
    // Switched off before the component is added, so the first time it comes on is the
    // `open_store` below. Until then the posters must stay up, which the check after the first
    // frame confirms.
    store.set_active(false);
    auto& s = store.add_component<ui::stroreopen>();
    s.guns_poster_features = {vc::Weak<vc::GameObject>(&poster1), vc::Weak<vc::GameObject>(&poster2)};
    s.store.reset(&store);
    w.run(1);
    EXPECT_TRUE(poster1.active_self());
    // The message goes to a component on the inactive store object itself and must still be
    // delivered, or the panel could not switch itself on.
    ASSERT_TRUE(store.send("open_store"));
    w.run(1);
    EXPECT_TRUE(store.active_self());
    EXPECT_FALSE(poster1.active_self());
    EXPECT_FALSE(poster2.active_self());
    ASSERT_TRUE(store.send("cross"));
    EXPECT_FALSE(store.active_self());
}
