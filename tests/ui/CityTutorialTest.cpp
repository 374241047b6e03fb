// The tutorial in the real city, as a play from the menu builds it: each control answers its
// marker (the marker goes, then the next panel comes after the step's delay, or the next marker
// shows), nothing answers outside tutorial mode, the tips freeze the game once for the hero, and
// the scripted player goes through every step, the market included, to "complete".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "content/ui/CityTutorial.h"
#include "content/ui/MenuAutopilot.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/TouchControls.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/SmallCity.h"
#include "support/TestSupport.h"
#include "ui/Tutorial_ingame.h"
#include "ui/menu_manager.h"

namespace {

using ui::Tutorial_ingame;

// The city as the menu's "first" builds it, 1.4 s in: the first panel is up and pauses the game.
struct TutorialCity {
    TutorialCity() {
        ui::menu_manager::scene_name = "first";
        w.engine->scenes().register_scene("first",
                                          [](vc::Scene& s) { content::city::build_city(s, vctest::small_city(2)); });
        w.engine->scenes().load_now("first");
        w.run(84);
    }
    ~TutorialCity() {
        ui::menu_manager::scene_name.clear();
        content::ui::MenuAutopilot::enabled_for_run = false;
        Pause_functionality::pause = false;
        Tutorial_ingame::tutorial_mode = false;
    }
    vc::GameObject* object(std::string_view name) {
        for (const auto& o : w.scene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
    bool shown(std::string_view name) {
        vc::GameObject* o = object(name);
        return o && o->active_self();
    }
    // The first panel put away, as its continue button would, with `marker` shown instead.
    void show_only(std::string_view marker) {
        Pause_functionality::pause = false;
        object("TutorialPanel")->set_active(false);
        object(marker)->set_active(true);
    }
    void hold(const char* button, int frames) {
        for (int i = 0; i < frames; ++i) {
            w.engine->input().set_button_next_frame(button, true);
            w.run(1);
        }
        w.engine->input().set_button_next_frame(button, false);
        w.run(1);
    }
    vctest::World w{"empty"};
};

struct Reaction {
    const char* marker;
    std::function<void(TutorialCity&)> act;
    const char* then_marker;  // shown by the reaction; null: the next panel follows after `delay`
    float delay;
};

TEST(CityTutorial, each_control_answers_its_marker_in_tutorial_mode_only) {
    const Reaction cases[] = {
        {"rotate_cam_guide",
         [](TutorialCity& c) {
             c.w.engine->input().set_axis_next_frame("Mouse X", 0.5f);
             c.w.run(1);
         },
         nullptr, 4.0f},
        {"run_joystick_guide", [](TutorialCity& c) { c.hold("Run", 3); }, nullptr, 3.0f},
        {"jump_joystick_guide", [](TutorialCity& c) { c.hold("Jump", 2); }, nullptr, 2.0f},
        {"fly_btn_guide", [](TutorialCity& c) { c.hold("Fly", 1); }, "move_joystick_guide", 0.0f},
        {"move_joystick_guide",
         [](TutorialCity& c) {
             for (int i = 0; i < 70; ++i) {
                 c.w.engine->input().set_axis_next_frame("Vertical", 1.0f);
                 c.w.run(1);
             }
             c.w.engine->input().set_axis_next_frame("Vertical", 0.0f);
         },
         nullptr, 2.0f},
        {"robot_transform_btn_guide", [](TutorialCity& c) { c.hold("Football", 1); }, nullptr, 2.0f},
        {"instant_selection_guidence",
         [](TutorialCity& c) {
             c.object("InstantAction")->get_component<vc::Button>()->click();
             c.w.run(1);
         },
         "instant_pistol_selection_guidence", 0.0f},
        {"instant_pistol_selection_guidence",
         [](TutorialCity& c) {
             c.object("InstantAction")->get_component<vc::Button>()->click();  // the panel opens
             c.w.run(1);
             c.object("PickPistol")->get_component<vc::Button>()->click();
             c.w.run(1);
         },
         "overview_joystick_guide", 0.0f},
        {"overview_joystick_guide", [](TutorialCity& c) { c.hold("Fire", 25); }, nullptr, 2.0f},
    };
    for (const Reaction& r : cases) {
        SCOPED_TRACE(r.marker);
        {
            TutorialCity c;
            ASSERT_TRUE(c.shown("TutorialPanel")) << "the first panel is up at 1.4 s";
            ASSERT_TRUE(Tutorial_ingame::tutorial_mode);
            c.show_only(r.marker);
            r.act(c);
            EXPECT_FALSE(c.shown(r.marker)) << "the control hides its marker";
            if (r.then_marker) {
                EXPECT_TRUE(c.shown(r.then_marker));
                EXPECT_FALSE(c.shown("TutorialPanel"));
                continue;
            }
            c.w.run(static_cast<int>((r.delay - 0.25f) * 60.0f));
            EXPECT_FALSE(c.shown("TutorialPanel")) << "not before the step's delay";
            c.w.run(30);
            EXPECT_TRUE(c.shown("TutorialPanel")) << "the next panel after it";
            EXPECT_TRUE(Pause_functionality::pause);
        }
        {
            // Outside tutorial mode a marker left on screen is not the control's business.
            TutorialCity c;
            c.show_only(r.marker);
            Tutorial_ingame::tutorial_mode = false;
            r.act(c);
            EXPECT_TRUE(c.shown(r.marker));
            if (r.then_marker) {
                EXPECT_FALSE(c.shown(r.then_marker));
            }
        }
    }
}

TEST(CityTutorial, a_tip_on_the_pavement_freezes_the_game_for_the_hero_once) {
    TutorialCity c;
    c.show_only("rotate_cam_guide");
    vc::GameObject* tip = c.object("TipCars");
    ASSERT_NE(tip, nullptr);
    auto& hero = *hero::Player_Tps_Controller::tps_controller;
    hero.game_object().transform().set_position(tip->transform().position() + vc::Vec3(0.0f, -0.9f, 0.0f));
    c.w.run(3);
    EXPECT_EQ(c.w.engine->time().time_scale(), 0.0f);
    EXPECT_TRUE(c.shown("TipCarsPanel"));
    EXPECT_FALSE(c.w.engine->input().cursor_locked()) << "the tip's button can be clicked";
    c.object("TipCarsPanel")->transform().child(1).game_object().get_component<vc::Button>()->click();
    c.w.run(1);
    EXPECT_EQ(c.w.engine->time().time_scale(), 1.0f);
    EXPECT_FALSE(c.shown("TipCarsPanel"));
    EXPECT_FALSE(c.shown("TipCars")) << "shown once per scene load";
    EXPECT_NE(content::ui::tutorial_summary(*c.w.engine).find("tips=1/2"), std::string::npos);
}

TEST(CityTutorial, the_scripted_player_goes_through_every_step_and_the_market_to_complete) {
    content::ui::MenuAutopilot::enabled_for_run = true;
    TutorialCity c;
    const int before = Money::balance();
    c.w.run(60 * 45);
    const std::string summary = content::ui::tutorial_summary(*c.w.engine);
    EXPECT_NE(summary.find("tutorial=9/9 tutorial_mode=0"), std::string::npos) << summary;
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kTutorialIngame), "1");
    for (const char* step : {"tut_look", "tut_run", "tut_jump", "tut_fly", "tut_football", "tut_market", "tut_guns"})
        EXPECT_EQ(Save_Playerpref::Get_Save_string(step), step);
    // The market paid its tutorial bonus once; the exit restarted the city (another starting cash).
    EXPECT_EQ(Money::balance() - before, 2000 + 80000);
    // Handed over to the mission guidance: the first mission's destination is shown.
    auto* missions = missions::Mission_Generic_System::instance.get();
    ASSERT_NE(missions, nullptr);
    EXPECT_NE(missions->destiny_point_selected.get(), nullptr);
    EXPECT_FALSE(Pause_functionality::pause);
}

}  // namespace
