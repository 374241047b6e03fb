// Typed dialogues, the guidance panel and the two helpers that chain them on.
#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "missions/After_Dialogue_system.h"
#include "missions/Generic_Dialogues.h"
#include "missions/Mission_Guide_and_next_destination_On_mission_based.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/physics/SphereCollider.h"

namespace {

using missions::Generic_Dialogues;
using missionstest::MissionScene;

// The talk object, its dialogue and the destinations are made inside the callback handed to
// MissionScene, so they are in place before a test runs its first frame. A test then drives the
// dialogue with enter() to start a visit, t.run() to type, and next() to press the button.
struct DialogueScene {
    // One dialogue on mission 0 with the given visits; `last_complete` names the last visit's
    // destination "Complete".
    explicit DialogueScene(std::vector<std::vector<std::string>> visits, bool last_complete = false)
        : t({"M1", "M2"}, [&, visits, last_complete](vc::Scene& s, MissionScene& m) {
              talk = &s.create_object("Talk", m.mission_objects[0]);
              talk->transform().set_position(vc::Vec3{0.0f, 0.0f, 10.0f});
              auto& volume = talk->add_component<vc::SphereCollider>();
              volume.set_radius(1.5f);
              volume.set_is_trigger(true);
              dialogue = &talk->add_component<Generic_Dialogues>();
              dialogue->missions_system = m.ui.system;
              dialogue->btn = m.ui.next_button;
              dialogue->dialogues_bg_img = m.ui.dialogue_backdrop;
              for (std::size_t i = 0; i < visits.size(); ++i) {
                  const bool last = i + 1 == visits.size();
                  // Each visit gets its own destination, hidden until the dialogue shows it. Two
                  // visits with last_complete set give the names Next0 and Complete; without it
                  // they are Next0 and Next1.
                  vc::GameObject& next = s.create_object(
                      last && last_complete ? "Complete" : "Next" + std::to_string(i), m.mission_objects[0]);
                  next.set_active(false);
                  destinations.push_back(&next);
                  dialogue->dialogue_destination.push_back({visits[i], &next, false});
              }
          }) {}
    // Calls the trigger handler directly with the hero's collider, so the dialogue starts at once
    // without a physics step. The test that walks the hero into the volume covers the real route.
    void enter() { dialogue->on_trigger_enter(*t.hero_volume); }
    void next() { t.ui.next_button->click(); }

    vc::GameObject* talk = nullptr;
    Generic_Dialogues* dialogue = nullptr;
    std::vector<vc::GameObject*> destinations;
    // Must stay the last member. Its constructor gets the callback that fills the three members
    // above, and members are initialised in declaration order: declared earlier, the callback
    // would use a vector not yet constructed, and the nullptr initialisers would then wipe both
    // pointers.
    MissionScene t;
};

TEST(Dialogue, types_one_letter_per_frame_with_the_world_frozen_then_shows_the_button) {
    DialogueScene d({{"Hello there"}});
    // Taken before the dialogue starts. The comparison at the end can be exact because a time
    // scale of zero adds nothing to game time, however many frames run.
    const double game_time = d.t.engine().time().time();
    d.enter();
    EXPECT_EQ(d.t.time_scale(), 0.0f);
    EXPECT_TRUE(d.t.shown(d.t.ui.dialogue_backdrop));
    EXPECT_EQ(d.t.dialogue_line(), "H");
    // The first letter comes with enter() itself, so the label holds i letters after i - 1 frames.
    for (int i = 2; i <= 5; ++i) {
        d.t.run();
        EXPECT_EQ(d.t.dialogue_line(), std::string("Hello there").substr(0, static_cast<std::size_t>(i)));
    }
    EXPECT_FALSE(d.t.shown(&d.t.ui.next_button->game_object()));
    // Five letters are typed by now; six more frames make the eleven of "Hello there". The button
    // has to be up on the very frame that types the last letter.
    d.t.run(6);
    EXPECT_EQ(d.t.dialogue_line(), "Hello there");
    EXPECT_TRUE(d.t.shown(&d.t.ui.next_button->game_object()));
    // Timers and everything driven by game time stood still meanwhile.
    EXPECT_EQ(d.t.engine().time().time(), game_time);
}

TEST(Dialogue, a_one_line_visit_ends_at_the_first_press_and_moves_the_marker_on) {
    DialogueScene d({{"Go"}, {"Again"}});
    d.enter();
    // "Go" needs only one frame after enter(); the spare frames show that typing stops at the end
    // of the line.
    d.t.run(3);
    ASSERT_TRUE(d.t.shown(&d.t.ui.next_button->game_object()));
    d.next();
    EXPECT_EQ(d.t.time_scale(), 1.0f);
    EXPECT_TRUE(d.dialogue->dialogue_destination[0].destination_covered);
    // One press settles one visit. The second stays uncovered until the dialogue is shown and
    // entered again.
    EXPECT_FALSE(d.dialogue->dialogue_destination[1].destination_covered);
    EXPECT_TRUE(d.t.shown(d.destinations[0]));
    EXPECT_EQ(d.t.chain().destiny_point_selected.get(), d.destinations[0]);
    EXPECT_TRUE(d.t.shown(d.t.ui.marker));
    EXPECT_FALSE(d.t.shown(d.t.ui.dialogue_backdrop));
    EXPECT_FALSE(d.t.shown(&d.t.ui.next_button->game_object()));
    EXPECT_EQ(d.t.dialogue_line(), "");
    EXPECT_FALSE(d.t.shown(d.talk)) << "the dialogue hides itself until shown for the next visit";
    EXPECT_FALSE(d.t.chain().missions[0].mission_cleared);
}

TEST(Dialogue, three_lines_take_three_presses_and_the_label_is_cleared_between_them) {
    DialogueScene d({{"One", "Two", "Three"}});
    d.enter();
    for (const char* line : {"One", "Two", "Three"}) {
        SCOPED_TRACE(line);
        // Eight frames are enough for the longest line, "Three", and the world must stay frozen
        // for as long as lines remain.
        d.t.run(8);
        EXPECT_EQ(d.t.dialogue_line(), line);
        EXPECT_EQ(d.t.time_scale(), 0.0f);
        d.next();
        if (std::string(line) != "Three") {
            // The press itself types the first letter of the next line, hence a size of one and
            // not zero. If the label were not cleared, "One" would grow to four letters here.
            // After "Three" there is no next line, so the check is left out.
            EXPECT_EQ(d.t.dialogue_line().size(), 1u) << "the next line starts from an empty label";
        }
    }
    EXPECT_EQ(d.t.time_scale(), 1.0f);
    EXPECT_TRUE(d.dialogue->dialogue_destination[0].destination_covered);
}

TEST(Dialogue, the_button_before_the_line_is_whole_is_hidden_so_nothing_skips) {
    DialogueScene d({{"A longer line"}});
    d.enter();
    // Three of the thirteen letters are typed at this point.
    d.t.run(2);
    EXPECT_FALSE(d.t.shown(&d.t.ui.next_button->game_object()));
    // A press on a hidden button is no press.
    d.t.ui.next_button->click();
    // This is a one-line visit, so a press that counted would have ended it and set the time scale
    // back to 1.
    EXPECT_EQ(d.t.time_scale(), 0.0f);
}

TEST(Dialogue, entering_again_after_every_visit_is_covered_does_nothing) {
    DialogueScene d({{"Only"}});
    d.enter();
    d.t.run(5);
    d.next();
    // The dialogue hid its own object at the end of the visit. It is shown again so that the
    // covered visit is the reason nothing starts.
    d.talk->set_active(true);
    d.enter();
    EXPECT_EQ(d.t.time_scale(), 1.0f);
    EXPECT_EQ(d.t.dialogue_line(), "");
    EXPECT_FALSE(d.t.shown(d.t.ui.dialogue_backdrop));
}

TEST(Dialogue, a_last_visit_going_to_Complete_completes_the_mission_and_leaves_no_destination) {
    DialogueScene d({{"First"}, {"Thanks"}}, true);
    for (int visit = 0; visit < 2; ++visit) {
        // Needed for the second visit, because the first one ends with the dialogue hiding itself.
        d.talk->set_active(true);
        d.enter();
        d.t.run(8);
        d.next();
    }
    // Only the destination's name, "Complete", sets this ending apart from an ordinary visit: the
    // mission is cleared and the next mission's object is shown.
    EXPECT_TRUE(d.t.chain().missions[0].mission_cleared);
    EXPECT_TRUE(d.t.shown(d.t.ui.passed_panel));
    EXPECT_EQ(d.t.chain().destiny_point_selected.get(), nullptr);
    EXPECT_FALSE(d.t.shown(d.t.ui.marker));
    EXPECT_TRUE(d.t.shown(d.t.mission_objects[1]));
    EXPECT_EQ(d.t.time_scale(), 1.0f);
}

TEST(Dialogue, the_hero_walking_into_the_volume_starts_it) {
    DialogueScene d({{"Hi"}});
    d.t.run(2);
    EXPECT_EQ(d.t.dialogue_line(), "");
    // Moves the body to the centre of the trigger sphere, so the start comes from physics and not
    // from enter(). The three frames after it must cover both the overlap and the two letters.
    d.t.hero->get_component<vc::Rigidbody>()->move_position(vc::Vec3{0.0f, 0.0f, 10.0f});
    d.t.run(3);
    EXPECT_EQ(d.t.time_scale(), 0.0f);
    EXPECT_EQ(d.t.dialogue_line(), "Hi");
}

TEST(Dialogue, only_the_dialogue_being_told_answers_a_shared_next_button) {
    DialogueScene d({{"Mine"}});
    // A second dialogue on the same button, never entered.
    auto& other = d.t.scene().create_object("Other").add_component<Generic_Dialogues>();
    other.missions_system = d.t.ui.system;
    other.btn = d.t.ui.next_button;
    vc::GameObject& elsewhere = d.t.scene().create_object("Elsewhere");
    elsewhere.set_active(false);
    other.dialogue_destination.push_back({{"Not now"}, &elsewhere, false});
    d.t.run();
    d.enter();
    d.t.run(5);
    // Both dialogues refer to this button, but only the entered one may react. Otherwise one press
    // would also cover the other's visit and show its destination.
    d.next();
    EXPECT_TRUE(d.dialogue->dialogue_destination[0].destination_covered);
    EXPECT_FALSE(other.dialogue_destination[0].destination_covered);
    EXPECT_FALSE(elsewhere.active_self());
}

// ---- The guidance panel and the helpers ----

TEST(GuidePanel, types_its_text_with_the_world_frozen_until_continue) {
    MissionScene t;
    missions::Mission_Guide_panel::show_on(t.ui.guide_panel, "Go to the man & get your reward!");
    EXPECT_EQ(t.time_scale(), 0.0f);
    // As in the dialogues, the first letter comes at once, so four frames make the five characters
    // of "Go to".
    t.run(4);
    EXPECT_EQ(t.ui.guide->guide_show_text->text, "Go to");
    // More frames than the 32 characters need, so the text must also stop growing once it is
    // whole.
    t.run(40);
    EXPECT_EQ(t.ui.guide->guide_show_text->text, "Go to the man & get your reward!");
    t.ui.guide_continue->click();
    EXPECT_EQ(t.time_scale(), 1.0f);
    EXPECT_EQ(t.ui.guide->guide_show_text->text, "");
    EXPECT_FALSE(t.shown(t.ui.guide_panel));
    // Shown again, it types afresh.
    missions::Mission_Guide_panel::show_on(t.ui.guide_panel, "Next");
    t.run(10);
    EXPECT_EQ(t.ui.guide->guide_show_text->text, "Next");
}

TEST(GuidePanel, next_destiny_shows_the_panel_and_moves_the_mission_on) {
    MissionScene t;
    vc::GameObject& next = t.scene().create_object("Next");
    next.set_active(false);
    auto& step =
        t.scene().create_object("Step").add_component<missions::Mission_Guide_and_next_destination_On_mission_based>();
    step.missions_system = t.ui.system;
    step.guide_text = "This way";
    step.mission_guide = t.ui.guide_panel;
    step.next_destination = &next;
    t.run();
    EXPECT_EQ(missions::Mission_Guide_and_next_destination_On_mission_based::instance.get(), &step);
    // Reaches the method by its name, so renaming next_destiny would break this call without a
    // compile error.
    step.game_object().send("next_destiny");
    EXPECT_TRUE(t.shown(t.ui.guide_panel));
    EXPECT_TRUE(next.active_self());
    EXPECT_EQ(t.chain().destiny_point_selected.get(), &next);
    t.run(10);
    EXPECT_EQ(t.ui.guide->guide_show_text->text, "This way");
    // The instance is static and would otherwise carry over from this scene into later tests.
    missions::Mission_Guide_and_next_destination_On_mission_based::instance.reset();
}

TEST(GuidePanel, get_money_from_man_shows_him_and_hides_itself) {
    MissionScene t;
    vc::GameObject& man = t.scene().create_object("MoneyMan");
    man.set_active(false);
    vc::GameObject& after = t.scene().create_object("After");
    after.add_component<missions::After_Dialogue_system>().money_man = &man;
    // The method is reached by name on the object that holds the component; that same object is
    // the one hidden afterwards, while the man is shown.
    after.send("Get_money_from_man");
    EXPECT_TRUE(man.active_self());
    EXPECT_FALSE(after.active_self());
}

}  // namespace
