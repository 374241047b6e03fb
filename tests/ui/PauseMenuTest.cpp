// The pause and settings screens over the city: pausing freezes the hero, the characters and the
// cars with the time scale untouched, the two ways back, the money offer, the quality presets,
// and the two small panel helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "city/AI_Manager.h"
#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiElement.h"
#include "support/SmallCity.h"
#include "support/TestSupport.h"
#include "ui/False_object.h"
#include "ui/UI_Manager.h"
#include "ui/ok.h"

namespace {

// The city with its menus, run for a few seconds so cars and people are out.
struct City {
    vctest::World w{"first", [](vc::Scene& s) { content::city::build_city(s, vctest::small_city(3)); }};
    ui::UI_Manager* m = nullptr;

    City() {
        // Past the first play's tutorial, whose panels pause the game themselves.
        Save_Playerpref::Save_string(foundation::keys::kTutorialIngame, "1");
        w.engine->scenes().load_now("first");
        Pause_functionality::pause = false;
        w.run(2);
        m = w.scene().find_components<ui::UI_Manager>().at(0);
    }
    ~City() { Pause_functionality::pause = false; }
    vc::GameObject& object(std::string_view name) {
        for (const auto& o : w.scene().objects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *w.scene().objects().front();
    }
    void press(std::string_view button) { object(button).get_component<vc::Button>()->click(); }
    std::string text(std::string_view label) { return object(label).get_component<vc::RichLabel>()->text; }
    bool shown(std::string_view name) { return object(name).active_self(); }
};

// Where every active car and pedestrian is.
std::map<vc::GameObject*, vc::Vec3> movers() {
    std::map<vc::GameObject*, vc::Vec3> at;
    auto& m = *city::AI_Manager::ai_manager_singleton;
    for (auto* pool : {&m.all_cars_spawned, &m.all_ai_characters_spawned})
        for (vc::GameObject* o : *pool)
            if (o->active_in_hierarchy()) at[o] = o->transform().position();
    return at;
}

float moved(const std::map<vc::GameObject*, vc::Vec3>& before) {
    float most = 0.0f;
    for (const auto& [o, p] : before) most = std::max(most, glm::length(o->transform().position() - p));
    return most;
}

}  // namespace

TEST(PauseMenu, PauseButtonFreezesHeroCharactersAndCarsWithTheTimeScaleUntouched) {
    City c;
    c.w.run(60 * 6);
    const auto before_free = movers();
    ASSERT_FALSE(before_free.empty()) << "nobody out in the city";
    c.w.run(30);
    EXPECT_GT(moved(before_free), 0.05f) << "the city should move while not paused";

    c.w.engine->time().set_time_scale(0.5f);  // a slow motion running
    c.press("PauseButton");
    EXPECT_TRUE(Pause_functionality::pause);
    EXPECT_TRUE(c.shown("PausePanel"));
    c.w.run(2);
    const auto before = movers();
    const double game_time = c.w.engine->time().time();
    c.w.run(60);
    EXPECT_LT(moved(before), 1e-3f);
    EXPECT_FLOAT_EQ(c.w.engine->time().time_scale(), 0.5f);
    EXPECT_GT(c.w.engine->time().time(), game_time + 0.4);  // game time goes on
    auto& hero = *hero::Player_Tps_Controller::tps_controller;
    EXPECT_TRUE(hero.rb->is_kinematic());
    EXPECT_FALSE(hero.m_Animator->enabled());

    c.press("ResumeButton");
    c.w.run(2);
    EXPECT_FALSE(hero.rb->is_kinematic());
    EXPECT_TRUE(hero.m_Animator->enabled());
}

// `resume` ends a running slow motion (time scale back to 1); `resume_pause` leaves it running
// and also closes the settings.
TEST(PauseMenu, ResumeEndsSlowMotionResumePauseDoesNot) {
    struct Case {
        const char* operation;
        float scale_after;
        bool settings_after;
    };
    for (const Case k : {Case{"resume", 1.0f, true}, Case{"resume_pause", 0.3f, false}}) {
        SCOPED_TRACE(k.operation);
        City c;
        c.press("PauseButton");
        c.press("SettingsButton");
        c.w.engine->time().set_time_scale(0.3f);
        ASSERT_TRUE(c.m->call(k.operation));
        EXPECT_FALSE(Pause_functionality::pause);
        EXPECT_FALSE(c.shown("PausePanel"));
        EXPECT_EQ(c.shown("SettingsPanel"), k.settings_after);
        EXPECT_FLOAT_EQ(c.w.engine->time().time_scale(), k.scale_after);
    }
}

TEST(PauseMenu, EachOpeningDrawsANewOfferOnBothLabelsAndCollectingAddsIt) {
    City c;
    int ms = 17;
    c.w.engine->wall_clock().set_source([&ms] { return ms; });
    c.press("PauseButton");
    const int first = c.m->random_int_value;
    EXPECT_GE(first, 500);
    EXPECT_LT(first, 2000);
    EXPECT_EQ(c.text("PauseOffer"), ui::UI_Manager::offer_text(first));
    EXPECT_EQ(c.text("OfferGameplay"), c.text("PauseOffer"));
    c.press("ResumeButton");
    ms = 423;
    c.press("PauseButton");
    EXPECT_NE(c.m->random_int_value, first);
    EXPECT_EQ(c.text("OfferGameplay"), c.text("PauseOffer"));
    EXPECT_EQ(ui::UI_Manager::offer_text(750), "+750$");

    Money::set(100);
    c.m->random_int_value = 1234;
    c.press("CollectButton");
    c.w.run(1);  // collected by a timed call
    EXPECT_EQ(Money::balance(), 1334);
    EXPECT_EQ(c.m->getting_score, 1334);
    EXPECT_EQ(c.text("PauseBalance"), "$1334");
    c.press("CollectButton");  // no new offer in between: the same amount again
    c.w.run(1);
    EXPECT_EQ(Money::balance(), 2568);
}

TEST(PanelHelpers, OkClosesItsPanelOnTheTenthPressFromEmpty) {
    vctest::World w;
    vc::Canvas& canvas = vc::UiBuilder::canvas(w.scene());
    vc::GameObject& panel = vc::UiBuilder::stretched(canvas.game_object(), "Panel").game_object();
    vc::Image& circle =
        vc::UiBuilder::image(panel, "Circle", vc::ui_anchor::kCenter, vc::Vec2{80.0f}, vc::Vec2{0.0f}, vc::Color{1.0f});
    circle.type = vc::ImageType::Filled;
    circle.fill_method = vc::FillMethod::Radial360;
    circle.set_fill_amount(0.0f);
    auto& o = panel.add_component<ui::ok>();
    o.circle.reset(&circle);
    o.panel.reset(&panel);
    w.run(1);
    for (int i = 0; i < 9; ++i) o.ok_pressed();
    w.run(60);
    EXPECT_NEAR(circle.fill_amount(), 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(panel.transform().local_scale().x, 1.0f);
    o.ok_pressed();
    EXPECT_FLOAT_EQ(circle.fill_amount(), 1.0f);
    w.run(15);  // a quarter of a second: on its way
    EXPECT_GT(panel.transform().local_scale().x, 0.0f);
    EXPECT_LT(panel.transform().local_scale().x, 1.0f);
    w.run(30);
    EXPECT_FLOAT_EQ(panel.transform().local_scale().x, 0.0f);
}

TEST(PanelHelpers, MissionPassedPanelStopsTimeUntilContinue) {
    vctest::World w;
    vc::GameObject& panel = w.scene().create_object("MissionPassed");
    auto& f = panel.add_component<ui::False_object>();
    f.mission_pass_panel.reset(&panel);
    w.run(1);
    EXPECT_FLOAT_EQ(w.engine->time().time_scale(), 0.0f);
    f.Continue_btn();
    EXPECT_FLOAT_EQ(w.engine->time().time_scale(), 1.0f);
    EXPECT_FALSE(panel.active_self());
}

TEST(PauseMenu, RestartReloadsTheCityUnpaused) {
    City c;
    c.press("PauseButton");
    c.w.scene().create_object("OnlyInTheOldScene");
    c.press("RestartButton");
    EXPECT_FALSE(Pause_functionality::pause);
    c.w.run(2);
    EXPECT_EQ(c.w.scene().find("OnlyInTheOldScene"), nullptr);
    EXPECT_FALSE(Pause_functionality::pause);
    EXPECT_FALSE(c.shown("PausePanel"));
    EXPECT_EQ(c.w.scene().find_components<ui::UI_Manager>().size(), 1u);
}

// Each preset rewrites the population manager's caps and search radii, the camera's far clip and
// the renderer's draw distance from the city's data file, sets the quality level, closes the
// settings and hands the level on to be kept.
TEST(PauseMenu, QualityPresetsRewriteThePopulationAndTheView) {
    struct Case {
        const char* preset;
        int level, cars, human, car_radius, human_radius;
        float draw;
    };
    const Case cases[] = {
        {"Great_Quality", 0, 10, 10, 90, 80, 220.0f},
        {"Normal_Quality", 1, 7, 7, 80, 60, 180.0f},
        {"Low_Quality", 2, 5, 5, 60, 35, 140.0f},
        {"VeryLow_Quality", 3, 3, 3, 40, 25, 100.0f},
    };
    // The shipped presets, on a small city.
    content::city::CityValues v = vctest::small_city(3);
    v.presets = content::city::game_city_values().values.presets;
    int kept = -1;
    ui::UI_Manager::keep_quality = [&kept](int level) { kept = level; };
    vctest::World w{"first", [v](vc::Scene& s) { content::city::build_city(s, v); }};
    w.run(2);
    auto& m = *w.scene().find_components<ui::UI_Manager>().at(0);
    auto& manager = *city::AI_Manager::ai_manager_singleton;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.preset);
        m.settings();
        ASSERT_TRUE(m.call(k.preset));
        EXPECT_EQ(city::AI_Manager::quality_level, k.level);
        EXPECT_EQ(w.engine->quality_level, k.level);
        EXPECT_EQ(manager.cars, k.cars);
        EXPECT_EQ(manager.human, k.human);
        EXPECT_EQ(manager.radius_for_creating_ai_cars, k.car_radius);
        EXPECT_EQ(manager.radius_for_creating_ai_humans, k.human_radius);
        EXPECT_FLOAT_EQ(m.player_cam->far_clip_plane, k.draw);
        EXPECT_FLOAT_EQ(w.scene().system<vc::RenderSystem>().draw_distance, k.draw);
        EXPECT_FALSE(m.settings_panel->active_self());
        EXPECT_EQ(kept, k.level);
    }
    ui::UI_Manager::keep_quality = nullptr;
    city::AI_Manager::quality_level = 0;
}

// The on-screen controls go away under the pause panel and come back as they were, so a hidden
// control (here the driving set while walking) stays hidden.
TEST(PauseMenu, TouchControlsPutAwayWhilePausedAndRestoredAsTheyWere) {
    City c;
    auto& touch = c.w.scene().system<vc::TouchControls>();
    ASSERT_FALSE(touch.controls().empty());
    std::vector<bool> before;
    for (const auto& t : touch.controls()) before.push_back(t.visible);
    ASSERT_NE(std::count(before.begin(), before.end(), false), 0) << "expected some hidden control";
    c.press("PauseButton");
    for (const auto& t : touch.controls()) EXPECT_FALSE(t.visible) << t.name;
    c.press("SettingsButton");
    c.press("ResumeButton");
    std::vector<bool> after;
    for (const auto& t : touch.controls()) after.push_back(t.visible);
    EXPECT_EQ(after, before);
}
