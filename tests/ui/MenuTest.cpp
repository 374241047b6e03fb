// The menu scene as a player meets it: splash, consent, offer, selection, the loading bar into the
// city, the back key and the cursor helpers, the outside links.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/ui/MenuScene.h"
#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/render/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "support/TestSupport.h"
#include "ui/Change_Scene_Loading_bar.h"
#include "ui/CursorLockHide.h"
#include "ui/GeneralSettings.h"
#include "ui/MouseLock.h"
#include "ui/UI_Manager.h"
#include "ui/menu_manager.h"

namespace {

using content::ui::kMenuScene;

// Any object of the scene by name, switched on or off.
vc::GameObject* object(vc::Scene& s, std::string_view name) {
    for (const auto& o : s.objects()) {
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

// "+N$" / "$N", built without operator+ on a literal (which GCC 12 warns about wrongly).
std::string money_text(const char* before, int n, const char* after) {
    std::string t(before);
    t.append(std::to_string(n));
    t.append(after);
    return t;
}

bool shown(vc::Scene& s, std::string_view name) {
    vc::GameObject* o = object(s, name);
    return o && o->active_in_hierarchy();
}

struct Menu : vctest::World {
    Menu() : World(kMenuScene, content::ui::build_menu) {
        // A small stand-in for the city, so the loading bar has something to load.
        engine->scenes().register_scene("first", [](vc::Scene& s) { s.create_object("CityStandIn"); });
        engine->wall_clock().set_source([] { return 417; });
    }
    // The chosen scene is one value for the whole run: later tests in this process start afresh.
    ~Menu() { ui::menu_manager::scene_name.clear(); }
    void click(std::string_view button) {
        vc::GameObject* o = object(scene(), button);
        ASSERT_TRUE(o && o->active_in_hierarchy()) << button << " is not on screen";
        o->get_component<vc::Button>()->click();
    }
    void past_splash() { run(190); }  // 3.17 s
    ui::menu_manager& menu() { return *object(scene(), "MainMenu")->get_component<ui::menu_manager>(); }
};

TEST(MenuSplash, shows_for_three_seconds_then_the_menu) {
    Menu m;
    m.run(177);  // 2.95 s
    EXPECT_TRUE(shown(m.scene(), "Splash"));
    EXPECT_FALSE(shown(m.scene(), "MainMenuThings"));
    EXPECT_TRUE(m.engine->keep_screen_awake);
    EXPECT_FALSE(m.engine->input().cursor_locked()) << "a locked pointer could not press the menu's buttons";
    m.run(6);  // 3.05 s
    EXPECT_FALSE(shown(m.scene(), "Splash"));
    EXPECT_TRUE(shown(m.scene(), "MainMenu"));
}

TEST(MenuConsent, shows_until_accepted_and_analytics_records_nothing_before) {
    Menu m;
    m.past_splash();
    EXPECT_TRUE(shown(m.scene(), "ConsentPanel"));
    auto& analytics = m.scene().system<vc::LocalAnalytics>();
    EXPECT_FALSE(analytics.collection_enabled());
    m.click("OfferButton");  // an event the game would record
    EXPECT_TRUE(analytics.recorded().empty());
    EXPECT_FALSE(std::filesystem::exists(m.dir.path() / vc::LocalAnalytics::kFileName));

    m.click("ConsentAccept");
    EXPECT_FALSE(shown(m.scene(), "ConsentPanel"));
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kGdpr), "gdpr");
    EXPECT_TRUE(analytics.collection_enabled());
    EXPECT_TRUE(std::filesystem::exists(m.dir.path() / vc::LocalAnalytics::kFileName));

    // The next start: no consent panel, and collection comes on once the dependency check is done.
    m.engine->scenes().load_now(kMenuScene);
    m.past_splash();
    EXPECT_FALSE(shown(m.scene(), "ConsentPanel"));
    EXPECT_TRUE(m.scene().system<vc::LocalAnalytics>().collection_enabled());
    const std::string log = vctest::read_file(m.dir.path() / vc::LocalAnalytics::kFileName);
    EXPECT_NE(log.find("consent_given"), std::string::npos) << log;
    EXPECT_NE(log.find("menu_start"), std::string::npos) << log;
    EXPECT_EQ(log.find("offer_collected"), std::string::npos) << "recorded before consent:\n" << log;
}

TEST(MenuOffer, collected_into_the_balance_and_the_same_millisecond_draws_the_same) {
    Menu m;
    Money::set(100);
    m.past_splash();
    const int offer = m.menu().random_int_value;
    EXPECT_GE(offer, ui::menu_manager::kOfferMin);
    EXPECT_LT(offer, ui::menu_manager::kOfferMax);
    EXPECT_EQ(object(m.scene(), "OfferText")->get_component<vc::RichLabel>()->text, money_text("+", offer, "$"));
    EXPECT_EQ(object(m.scene(), "Balance")->get_component<vc::RichLabel>()->text, "$100");
    m.click("ConsentAccept");
    m.click("OfferButton");
    EXPECT_EQ(Money::balance(), 100 + offer);
    EXPECT_EQ(m.menu().getting_score, 100 + offer);
    EXPECT_EQ(object(m.scene(), "Balance")->get_component<vc::RichLabel>()->text, money_text("$", 100 + offer, ""));

    m.engine->scenes().load_now(kMenuScene);
    m.past_splash();
    EXPECT_EQ(m.menu().random_int_value, offer);
    m.engine->wall_clock().set_source([] { return 418; });
    m.engine->scenes().load_now(kMenuScene);
    m.past_splash();
    EXPECT_NE(m.menu().random_int_value, offer) << "another millisecond, most likely another offer";
}

TEST(MenuLoading, bar_is_zero_for_a_second_then_follows_progress_and_the_city_comes_in_full) {
    Menu m;
    m.past_splash();
    m.click("ConsentAccept");
    m.click("PlayButton");
    EXPECT_FALSE(shown(m.scene(), "MainMenu"));
    EXPECT_TRUE(shown(m.scene(), "SelectionPanel"));
    m.click("CityButton");
    EXPECT_EQ(ui::menu_manager::scene_name, "first");
    EXPECT_FALSE(shown(m.scene(), "SelectionPanel"));
    ASSERT_TRUE(shown(m.scene(), "LoadingPanel"));
    vc::Image* bar = nullptr;
    for (vc::Image* i : object(m.scene(), "LoadingPanel")->get_components_in_children<vc::Image>()) {
        if (i->type == vc::ImageType::Filled) bar = i;
    }
    ASSERT_NE(bar, nullptr);
    // The fill each frame, from the click on.
    std::vector<float> fills;
    while (m.scene().name() == kMenuScene && fills.size() < 200) {
        m.run(1);
        if (m.scene().name() == kMenuScene) fills.push_back(bar->fill_amount());
    }
    EXPECT_EQ(m.scene().name(), "first");
    // A second (60 frames) of an empty bar, then progress / 0.9 of a load moving 0.3 a frame: a
    // third, two thirds; on the frame the load is ready the bar goes full and the city comes in
    // at that frame's end.
    ASSERT_GE(fills.size(), 61u);
    const std::size_t n = fills.size();
    for (std::size_t i = 0; i + 2 < n; ++i) EXPECT_EQ(fills[i], 0.0f) << "frame " << i;
    EXPECT_NEAR(fills[n - 2], 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(fills[n - 1], 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(static_cast<double>(n - 2), 60.0, 1.5) << "the load starts a second after the click";
}

TEST(MenuLoading, held_activation_keeps_the_menu_until_the_load_is_ready) {
    Menu m;
    m.past_splash();
    m.click("ConsentAccept");
    m.click("PlayButton");
    m.click("CityButton");
    m.run(62);  // past the second's wait: the load has started
    auto* bar = object(m.scene(), "LoadingPanel")->get_component<ui::Change_Scene_Loading_bar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->sceneAO);
    // Ready (0.9) but not yet let in: still the menu on that frame.
    while (bar->sceneAO->progress() < ui::Change_Scene_Loading_bar::LOAD_READY_PERCENTAGE) {
        EXPECT_FALSE(bar->sceneAO->allow_scene_activation);
        m.run(1);
        ASSERT_EQ(m.scene().name(), kMenuScene);
    }
}

TEST(MenuPanels, settings_links_and_exit) {
    Menu m;
    m.engine->outside_links = {{"privacy_policy", "https://example.org/privacy"},
                               {"video_channel", "https://video.example.org/c"}};
    m.past_splash();
    m.click("ConsentPrivacy");  // the consent panel's own link works before acceptance
    m.click("ConsentAccept");
    m.click("VideoButton");
    m.click("MoreAppsButton");  // no link set: nothing opens
    EXPECT_EQ(m.engine->opened_urls(),
              (std::vector<std::string>{"https://example.org/privacy", "https://video.example.org/c"}));
    std::vector<int> kept;  // what would be written to the settings file
    ui::UI_Manager::keep_quality = [&kept](int level) { kept.push_back(level); };
    m.click("SettingsButton");
    m.click("VeryLowQuality");
    EXPECT_EQ(m.engine->quality_level, 3);
    EXPECT_FALSE(shown(m.scene(), "SettingsPanel"));
    m.click("SettingsButton");
    m.click("LowQuality");
    EXPECT_EQ(m.engine->quality_level, 2);
    ui::UI_Manager::keep_quality = nullptr;
    EXPECT_EQ(kept, (std::vector<int>{3, 2}));
    m.click("PlayButton");
    m.click("SelectionBack");
    EXPECT_TRUE(shown(m.scene(), "MainMenu"));
    EXPECT_FALSE(shown(m.scene(), "SelectionPanel"));
    m.click("ExitButton");
    EXPECT_TRUE(m.engine->quit_requested());
}

TEST(MenuLinks, only_web_and_mail_links_are_taken_from_the_settings_file) {
    const struct {
        const char* value;
        bool taken;
    } cases[] = {
        {"https://example.org/p", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://a b", false},
        {"https://", false},
        {"--help", false},
        {"ftp://example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> warnings;
        const vc::Settings s =
            vc::Settings::parse(std::string("link.privacy_policy = ") + c.value, "settings", warnings);
        EXPECT_EQ(s.links.at("privacy_policy") == c.value, c.taken);
        EXPECT_EQ(warnings.empty(), c.taken);
        EXPECT_EQ(vc::is_openable_link(c.value), c.taken);
    }
}

TEST(BackKey, reloads_the_scene_that_carries_it_and_the_cursor_helpers_hold) {
    vctest::World w("backkey", [](vc::Scene& s) {
        vc::GameObject& o = s.create_object("Helpers");
        o.add_component<ui::GeneralSettings>();
        o.add_component<ui::CursorLockHide>();
        s.create_object("Moved");
    });
    EXPECT_TRUE(w.engine->input().cursor_locked()) << "locked at creation";
    w.run(1);
    EXPECT_FALSE(w.engine->input().cursor_visible());
    w.engine->input().set_cursor_locked(false);
    w.run(1);
    EXPECT_TRUE(w.engine->input().cursor_locked()) << "locked again every frame";

    w.scene().find("Moved")->transform().set_position(vc::Vec3(5.0f, 0.0f, 0.0f));
    w.engine->input().set_key("Escape", true);
    w.run(1);
    w.engine->input().set_key("Escape", false);
    EXPECT_EQ(w.scene().name(), "backkey");
    EXPECT_EQ(w.scene().find("Moved")->transform().position(), vc::Vec3(0.0f)) << "the scene was built afresh";

    vctest::World hide("hide", [](vc::Scene& s) { s.create_object("H").add_component<ui::MouseLock>(); });
    hide.engine->input().set_cursor_visible(true);
    hide.run(1);
    EXPECT_FALSE(hide.engine->input().cursor_visible());

    // Switched off, each helper gives the pointer back, so the next screen's buttons can be clicked.
    hide.scene().find("H")->set_active(false);
    EXPECT_TRUE(hide.engine->input().cursor_visible());
    w.engine->input().set_cursor_visible(false);
    w.scene().find("Helpers")->set_active(false);
    EXPECT_FALSE(w.engine->input().cursor_locked());
    EXPECT_TRUE(w.engine->input().cursor_visible());
}

}  // namespace
