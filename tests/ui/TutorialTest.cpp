// The in-game tutorial: the first panel's timing and pause, continue buttons with their markers,
// confirmed steps skipped at a restart, "complete" ending it for good, and the one-shot tips.
#include <gtest/gtest.h>

#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestSupport.h"
#include "ui/Tutorial_ingame.h"
#include "ui/small_tutorial.h"

namespace {

using ui::Tutorial_ingame;

// A panel with four steps; the last one's marker is named "complete".
void build(vc::Scene& s) {
    // Object names are built from the save keys, so "s1" gives "Steps1" and "Markers1", which the
    // tests look up. The markers stand outside the panel, so one can stay visible after the panel
    // is closed.
    vc::GameObject& root = s.create_object("Tutorial");
    auto& t = root.add_component<Tutorial_ingame>();
    vc::GameObject& panel = s.create_object("Panel", &root);
    // Panel, steps and markers all start switched off, so whatever a test finds active was
    // switched on by the tutorial.
    panel.set_active(false);
    t.main_tutorial_panel.reset(&panel);
    const char* keys[] = {"s1", "s2", "s3", "s4"};
    for (int i = 0; i < 4; ++i) {
        vc::GameObject& step = s.create_object(std::string("Step") + keys[i], &panel);
        vc::GameObject& button = s.create_object("Continue", &step);
        auto& b = button.add_component<ui::next_tutorial_guide_continue_btn>();
        b.save_key = keys[i];
        vc::GameObject& marker = s.create_object(i == 3 ? "complete" : std::string("Marker") + keys[i]);
        marker.set_active(false);
        b.guidence_object_in_canvas.reset(&marker);
        step.set_active(false);
        // The order of this list is the order of the steps; a restart shows the first one whose
        // key is not saved yet.
        t.tuts.emplace_back(&step);
    }
    // A second tutorial component: it must not take the class-wide place.
    s.create_object("Second").add_component<Tutorial_ingame>();
}

// Walks the scene's whole object list and compares names only, so it also returns objects that are
// switched off, which most checks here are about. The first match wins, and the result is null
// when there is none.
vc::GameObject* any(vc::Scene& s, std::string_view name) {
    for (const auto& o : s.objects()) {
        if (o->name() == name) return o.get();
    }
    return nullptr;
}

// The pause flag is static and outlives the world, so it is cleared on both sides of a test;
// otherwise a test that ends on an open panel would leave the next one paused.
struct Tut : vctest::World {
    Tut() : World("city", build) { Pause_functionality::pause = false; }
    ~Tut() { Pause_functionality::pause = false; }
    // Looked up afresh on each call, because loading the scene again replaces the component.
    // Neither this nor `on` checks for null, so the name must exist in `build`.
    Tutorial_ingame& t() { return *any(scene(), "Tutorial")->get_component<Tutorial_ingame>(); }
    bool on(std::string_view name) { return any(scene(), name)->active_self(); }
};

TEST(Tutorial, first_step_shows_after_1_3_seconds_and_pauses_the_game) {
    Tut w;
    EXPECT_EQ(Tutorial_ingame::tutorial_ingame_script.get(), &w.t()) << "the first component keeps the place";
    w.run(75);  // 1.25 s
    EXPECT_TRUE(Tutorial_ingame::tutorial_mode);
    EXPECT_FALSE(w.on("Panel"));
    EXPECT_FALSE(Pause_functionality::pause);
    w.run(6);  // 1.35 s
    EXPECT_TRUE(w.on("Panel"));
    EXPECT_TRUE(w.on("Steps1"));
    EXPECT_FALSE(w.on("Steps2"));
    EXPECT_TRUE(Pause_functionality::pause);

    // Its continue button: unpaused, remembered, its marker on the control, the panel away.
    w.t().continue_btn("s1");
    EXPECT_FALSE(Pause_functionality::pause);
    // A confirmed step is stored as its own key and value, the form the last-step test writes by
    // hand to skip ahead.
    EXPECT_EQ(Save_Playerpref::Get_Save_string("s1"), "s1");
    EXPECT_TRUE(w.on("Markers1"));
    EXPECT_FALSE(w.on("Panel"));
    EXPECT_FALSE(w.on("Steps1"));
    // The guided action asks for the next panel.
    w.t().next_tutorial(3.0f);
    // At 60 frames a second 170 frames are about 2.83 s, just short of the 3 s asked for; the 15
    // after that bring it to about 3.08 s.
    w.run(170);
    EXPECT_FALSE(w.on("Panel"));
    w.run(15);
    EXPECT_TRUE(w.on("Steps2"));
}

TEST(Tutorial, a_restart_after_two_confirmed_steps_shows_the_third_first) {
    Tut w;
    w.run(81);
    w.t().continue_btn("s1");
    w.t().next_tutorial(0.5f);
    w.run(31);
    ASSERT_TRUE(w.on("Steps2"));
    w.t().continue_simple("s2");
    EXPECT_FALSE(w.on("Panel"));
    // Loading runs `build` again with every step fresh, so only the saved keys can make the
    // tutorial pass over the first two.
    w.engine->scenes().load_now("city");
    w.run(81);
    EXPECT_TRUE(w.on("Steps3"));
    EXPECT_FALSE(w.on("Steps1"));
    EXPECT_FALSE(w.on("Steps2"));
}

TEST(Tutorial, complete_ends_it_for_good) {
    Tut w;
    // With the first three steps already confirmed the tutorial opens on the fourth, the one whose
    // marker is named "complete".
    for (const char* k : {"s1", "s2", "s3"}) Save_Playerpref::Save_string(k, k);
    w.run(81);
    ASSERT_TRUE(w.on("Steps4"));
    w.t().continue_simple("s4");
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kTutorialIngame), "1");
    EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
    EXPECT_FALSE(Pause_functionality::pause);
    EXPECT_FALSE(w.on("Panel"));
    EXPECT_FALSE(w.on("Tutorial")) << "the tutorial object is switched off";
    w.run(200);
    EXPECT_FALSE(w.on("Panel")) << "no further step after complete";

    // The next start: not in tutorial mode, nothing shows.
    w.engine->scenes().load_now("city");
    // 200 frames are about 3.3 s, well past the 1.3 s after which a first panel would have shown.
    w.run(200);
    EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
    EXPECT_FALSE(w.on("Panel"));
    EXPECT_FALSE(Pause_functionality::pause);
}

TEST(SmallTutorial, the_hero_freezes_the_game_once_other_bodies_do_not) {
    vctest::World w("tips", [](vc::Scene& s) {
        vc::GameObject& tip = s.create_object("Tip");
        vc::GameObject& panel = s.create_object("TipPanel");
        panel.set_active(false);
        tip.add_component<ui::small_tutorial>().small_tutorial_panel.reset(&panel);
        vc::GameObject& car = s.create_object("Car");
        car.set_tag("AI_Cars");
        car.add_component<vc::BoxCollider>();
        vc::GameObject& hero = s.create_object("Hero");
        hero.set_tag("Player");
        hero.add_component<vc::BoxCollider>();
    });
    vc::Scene& s = w.scene();
    // Fetched while the tip is still active, and used until `off_tutorial` switches its object
    // off.
    auto* tip = s.find("Tip")->get_component<ui::small_tutorial>();
    // The trigger is called directly, so no body has to move or overlap. The car and the hero are
    // set up alike apart from name and tag.
    tip->on_trigger_enter(*s.find("Car")->get_component<vc::BoxCollider>());
    EXPECT_EQ(w.engine->time().time_scale(), 1.0f);
    EXPECT_FALSE(any(s, "TipPanel")->active_self());
    tip->on_trigger_enter(*s.find("Hero")->get_component<vc::BoxCollider>());
    EXPECT_EQ(w.engine->time().time_scale(), 0.0f);
    EXPECT_TRUE(any(s, "TipPanel")->active_self());
    tip->off_tutorial();
    EXPECT_EQ(w.engine->time().time_scale(), 1.0f);
    EXPECT_FALSE(any(s, "TipPanel")->active_self());
    EXPECT_FALSE(any(s, "Tip")->active_self()) << "each tip shows once per scene load";
}

}  // namespace
