// The objective scripts a mission is built from.
#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/city/CarPrefabs.h"
#include "foundation/Money.h"
#include "hero/Cash_Manager.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Car_Trigger_Mission_based.h"
#include "missions/Car_Trigger_stay_mission_based.h"
#include "missions/Delegate_Creator_mission_based.h"
#include "missions/Delegate_Subscriber_mission_based.h"
#include "missions/EnemyCount.h"
#include "missions/Generic_Dialogues.h"
#include "missions/Get_Money_from_missions.h"
#include "missions/Give_Target_to_enemy_mission_based_generic.h"
#include "missions/Give_player_target_to_enemy_mission_based.h"
#include "missions/Jude_collider_active_enemies_gameobjects.h"
#include "missions/Mission_Guide_panel.h"
#include "missions/Trigger_Judge_player_mission_based.h"
#include "missions/cars_active_mission_based.h"
#include "missions/enemy_death_mission_based.h"
#include "missions/gun_get_mission_based.h"
#include "missions/money_spawned_for_player.h"
#include "missions/multiple_enemy_death_judge_mission_based.h"
#include "platform/core/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Label.h"

namespace {

namespace m = missions;
using missionstest::MissionScene;

// The object is created switched off, so a later active_self() check proves that the code under
// test switched it on. active_self() reads the object's own flag, whereas MissionScene::shown also
// needs the parents active.
vc::GameObject& hidden(vc::Scene& s, const std::string& name, vc::GameObject* parent = nullptr) {
    vc::GameObject& o = s.create_object(name, parent);
    o.set_active(false);
    return o;
}

// Builds the man from the same character prefab by kind, then marks him as a mission enemy before
// any death can be reported. The component lookup isn't checked, so the kind passed in must be a
// prefab that carries EnemySubscribe.
vc::GameObject& person(vc::Scene& s, const std::string& kind, const vc::Vec3& at, vc::GameObject* parent) {
    vc::GameObject& o = s.instantiate(content::characters::character_prefab(kind), at, vc::kIdentity, parent);
    o.get_component<combat::EnemySubscribe>()->mission_enemy = true;
    return o;
}

// Death goes through the health system with one large hit instead of destroying the object, so the
// scripts that react to a death get to run. Several tests check a count straight after this call
// with no frame in between, so the report has to arrive within it.
void kill(vc::GameObject& who) {
    who.get_component<combat::Generic_Health_System>()->health_system_AI(100000);
}

// A bystander volume that is neither the hero nor a car.
struct Stranger {
    // Built after the scene, from t.scene(), and handed straight to on_trigger_enter. Its tag is
    // neither "Player" nor "AI_Cars", so a trigger that answers it isn't filtering its visitors.
    explicit Stranger(vc::Scene& s) {
        vc::GameObject& o = s.create_object("Stranger");
        o.set_tag("Enemy_Civilian");
        volume = &o.add_component<vc::SphereCollider>();
    }
    // The scene owns the collider. The pointer is good for as long as that scene keeps the object.
    vc::SphereCollider* volume = nullptr;
};

// ---- Deaths ----

// Also when the counter label was removed meanwhile (another mission's counter may share it).
TEST(Objectives, a_group_of_three_completes_two_seconds_after_the_third_counted_death_with_the_long_message) {
    // The scene is built afresh on both passes, because the first pass ends with a cleared mission
    // and dead men. The MissionScene destructor also resets the class-wide mission instance
    // between them.
    for (const bool label_gone : {false, true}) {
        SCOPED_TRACE(label_gone ? "the label removed before the end" : "the label kept");
        // Declared before the scene because the lambda captures them by reference and fills them
        // while MissionScene is being constructed. The other tests here follow the same order.
        std::vector<vc::GameObject*> men;
        m::multiple_enemy_death_judge_mission_based* judge = nullptr;
        MissionScene t({"M1", "M2"}, [&](vc::Scene& s, MissionScene& ms) {
            // Parented to the first mission's object, the one the scene starts active, so the
            // judge and the men are live from the start.
            vc::GameObject& judge_object = s.create_object("Judge", ms.mission_objects[0]);
            judge = &judge_object.add_component<m::multiple_enemy_death_judge_mission_based>();
            judge->mission = ms.ui.system;
            // The judge writes its closing message to the same label that the mission chain uses
            // for its pass text, which is why the final checks read it through t.chain().
            judge->win_text = ms.chain().mission_pass_things_text;
            judge->kill_people_text_off.reset(&ms.ui.objective->game_object());
            for (int i = 0; i < 3; ++i) {
                vc::GameObject& man = person(s, "gangster", vc::Vec3{i * 3.0f, 0.0f, 10.0f}, ms.mission_objects[0]);
                auto& member = man.add_component<m::Give_player_target_to_enemy_mission_based>();
                // The link runs both ways: a member knows the judge's object to report to, and the
                // judge holds the men's health components, so it can tell a real death from a mere
                // report.
                member.multi_enemy_count_judge = &judge_object;
                member.kill_people_text = ms.ui.objective;
                judge->enemy_health.push_back(man.get_component<combat::Generic_Health_System>());
                men.push_back(&man);
            }
        });
        // Checked before the test runs a frame of its own, so the label must be filled in as the
        // scene comes up. The 3 matches the three men added in the loop.
        EXPECT_TRUE(t.shown(&t.ui.objective->game_object()));
        EXPECT_EQ(t.ui.objective->text, "Kill All 3 Men");
        t.run(2);
        // A report while everyone still stands is not a death.
        judge->mission_pass();
        EXPECT_EQ(judge->count, 0);
        // Two of three deaths count at once, but the wait that follows is longer than the
        // two-second delay. If the timer started before the last death, the mission would already
        // be cleared here.
        kill(*men[0]);
        kill(*men[1]);
        EXPECT_EQ(judge->count, 2);
        t.run_seconds(3.0f);
        EXPECT_FALSE(t.chain().missions[0].mission_cleared);
        kill(*men[2]);
        EXPECT_EQ(judge->count, 3);
        // Removed after the last death but before the delay ends, so the judge must finish the
        // mission with the label it was given already gone.
        if (label_gone) t.world.scene().destroy(t.ui.objective->game_object());
        // At 60 frames a second this is 114 frames, and the next 0.2 s adds 12. The two-second
        // mark at frame 120 falls between the two checks.
        t.run_seconds(1.9f);
        EXPECT_FALSE(t.chain().missions[0].mission_cleared);
        t.run_seconds(0.2f);
        EXPECT_TRUE(t.chain().missions[0].mission_cleared);
        // No rewards were passed to the scene, so the first mission gets the default of 100 * 1,
        // which gives the "100 $" at the end.
        EXPECT_EQ(t.chain().mission_pass_things_text->text,
                  std::string(m::multiple_enemy_death_judge_mission_based::kClosingMessage) + "100 $");
        EXPECT_EQ(t.chain().mission_pass_things_text->font_size, 20.0f);
        // In the other pass the label has been destroyed, so its pointer must not be followed.
        if (!label_gone) {
            EXPECT_FALSE(t.shown(&t.ui.objective->game_object()));
        }
    }
}

TEST(Objectives, group_members_turn_on_the_hero_half_a_second_after_they_appear) {
    vc::GameObject* man = nullptr;
    MissionScene t({"M1"}, [&](vc::Scene& s, MissionScene& ms) {
        man = &person(s, "gangster", vc::Vec3{0.0f, 0.0f, 10.0f}, ms.mission_objects[0]);
        // The component is given no target in the setup. It has to find the hero by itself, which
        // the last check confirms.
        man->add_component<m::Give_Target_to_enemy_mission_based_generic>();
    });
    auto* brain = man->get_component<combat::EnemySubscribe>();
    // 24 frames, then 12 more: the checks sit at 0.4 s and 0.6 s, on either side of the half
    // second.
    t.run_seconds(0.4f);
    EXPECT_NE(brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    t.run_seconds(0.2f);
    EXPECT_EQ(brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(brain->target.get(), t.hero);
}

TEST(Objectives, a_mission_gangster_death_completes_and_an_army_man_death_points_at_the_boss) {
    vc::GameObject *gangster = nullptr, *army = nullptr, *boss = nullptr;
    MissionScene t({"M1", "M2"}, [&](vc::Scene& s, MissionScene& ms) {
        boss = &hidden(s, "Boss", ms.mission_objects[0]);
        army = &person(s, "army", vc::Vec3{0.0f, 0.0f, 10.0f}, ms.mission_objects[0]);
        // Both men carry the same component, but the army man also gets a boss to point at. His
        // death must move the destination marker's target without clearing the mission, so he is
        // killed first, while the mission is still open.
        auto& a = army->add_component<m::enemy_death_mission_based>();
        a.missions_system = ms.ui.system;
        a.goto_boss = boss;
        gangster = &person(s, "gangster", vc::Vec3{3.0f, 0.0f, 10.0f}, ms.mission_objects[0]);
        gangster->add_component<m::enemy_death_mission_based>().missions_system = ms.ui.system;
    });
    t.run(2);
    kill(*army);
    EXPECT_FALSE(t.chain().missions[0].mission_cleared);
    EXPECT_TRUE(boss->active_self());
    EXPECT_EQ(t.chain().destiny_point_selected.get(), boss);
    kill(*gangster);
    EXPECT_TRUE(t.chain().missions[0].mission_cleared);
    // The second mission is there to show that one death clears one mission and doesn't run on
    // into the next.
    EXPECT_FALSE(t.chain().missions[1].mission_cleared);
}

TEST(Objectives, the_subscriber_moves_on_three_seconds_after_enough_deaths_and_heals_the_hero_to_160) {
    vc::GameObject *before = nullptr, *after = nullptr, *extra = nullptr, *a = nullptr, *b = nullptr;
    m::Delegate_Subscriber_mission_based* sub = nullptr;
    MissionScene t(
        {"M1"},
        [&](vc::Scene& s, MissionScene& ms) {
            before = &s.create_object("Before", ms.mission_objects[0]);
            extra = &s.create_object("Crol", ms.mission_objects[0]);
            after = &hidden(s, "After", ms.mission_objects[0]);
            // Both men stand under the old level's object, so hiding that object at the end takes
            // them with it.
            a = &person(s, "gangster", vc::Vec3{0.0f, 0.0f, 10.0f}, before);
            b = &person(s, "gangster", vc::Vec3{3.0f, 0.0f, 10.0f}, before);
            a->add_component<m::Delegate_Creator_mission_based>();
            b->add_component<m::Delegate_Creator_mission_based>();
            sub = &s.create_object("Sub", ms.mission_objects[0]).add_component<m::Delegate_Subscriber_mission_based>();
            // Equal to the number of men who raise the event, so the second death is the one that
            // starts the three-second wait.
            sub->count_enemy = 2;
            sub->previouslvl = before;
            sub->NewLvl = after;
            sub->crol = extra;
            // The controller comes from hero_parts, which build() fills for the real hero alone.
            // That is why this scene passes true as its last argument.
            sub->ps = ms.hero_parts.controller;
        },
        {}, true);
    t.run(2);
    // Capture starts before the first death, so the "complete" line can't be missed.
    t.engine().log().start_capture();
    kill(*a);
    EXPECT_EQ(sub->deaths(), 1);
    // One death of two, then a wait longer than the three-second delay: the old level must still
    // be there, or the countdown would have begun too early.
    t.run_seconds(4.0f);
    EXPECT_TRUE(before->active_self());
    kill(*b);
    EXPECT_EQ(sub->deaths(), 2);
    // 174 frames, then 12 more, so the switch at frame 180 falls between the checks.
    t.run_seconds(2.9f);
    EXPECT_FALSE(after->active_self());
    t.run_seconds(0.2f);
    EXPECT_TRUE(after->active_self());
    EXPECT_FALSE(before->active_self());
    EXPECT_FALSE(extra->active_self());
    EXPECT_EQ(t.hero_parts.controller->player_health, 160.0f);
    EXPECT_TRUE(t.engine().log().contains("complete"));
    // Disabled, it hears nothing.
    sub->game_object().set_active(false);
    // Both men are already dead, so the event is raised by hand. The count staying at 2 shows that
    // a deactivated subscriber no longer listens.
    m::Delegate_Creator_mission_based::all_enemy_died_event.raise(1);
    EXPECT_EQ(sub->deaths(), 2);
    // The singleton is class-wide and MissionScene::vc_reset clears the mission instance alone, so
    // it is cleared here to keep it from reaching the next test.
    m::Delegate_Creator_mission_based::delegate_creator_singleton.reset();
}

TEST(Objectives, the_event_with_no_subscriber_does_nothing) {
    MissionScene t;
    auto& creator = t.scene().create_object("Creator").add_component<m::Delegate_Creator_mission_based>();
    // The event is class-wide too, so this also relies on subscribers from earlier tests in the
    // same run having let go of it.
    EXPECT_TRUE(m::Delegate_Creator_mission_based::all_enemy_died_event.empty());
    // Nothing is asserted afterwards: the test passes if raising the event with no listener simply
    // returns.
    creator.call_event();
    m::Delegate_Creator_mission_based::delegate_creator_singleton.reset();
}

// ---- Triggers ----

TEST(Objectives, the_ambush_shows_its_two_men_and_the_panel_then_goes_and_ignores_others) {
    vc::GameObject *e1 = nullptr, *e2 = nullptr;
    m::Trigger_Judge_player_mission_based* ambush = nullptr;
    MissionScene t({"M1"}, [&](vc::Scene& s, MissionScene& ms) {
        e1 = &hidden(s, "E1", ms.mission_objects[0]);
        e2 = &hidden(s, "E2", ms.mission_objects[0]);
        ambush =
            &s.create_object("Ambush", ms.mission_objects[0]).add_component<m::Trigger_Judge_player_mission_based>();
        ambush->mission_guide = ms.ui.guide_panel;
        ambush->text_to_guide = "Watch out";
        ambush->enemy1 = e1;
        ambush->enemy2 = e2;
    });
    Stranger stranger(t.scene());
    // The trigger is called directly, without moving bodies or running physics, so the result
    // depends on the script's own filter. The stranger goes first, since the hero's entry uses the
    // trigger up.
    ambush->on_trigger_enter(*stranger.volume);
    EXPECT_FALSE(e1->active_self());
    ambush->on_trigger_enter(*t.hero_volume);
    EXPECT_TRUE(e1->active_self());
    EXPECT_TRUE(e2->active_self());
    EXPECT_TRUE(t.shown(t.ui.guide_panel));
    EXPECT_EQ(t.ui.guide->guide_text, "Watch out");
    // The trigger switches its own object off, which makes the ambush a one-time event.
    EXPECT_FALSE(ambush->game_object().active_self());
}

TEST(Objectives, the_release_trigger_fires_on_every_entry_and_stays) {
    vc::GameObject* group = nullptr;
    m::Jude_collider_active_enemies_gameobjects* release = nullptr;
    MissionScene t({"M1"}, [&](vc::Scene& s, MissionScene& ms) {
        group = &hidden(s, "Group", ms.mission_objects[0]);
        release = &s.create_object("Release", ms.mission_objects[0])
                       .add_component<m::Jude_collider_active_enemies_gameobjects>();
        release->objecttoactive = group;
        release->guide_text = "They're here";
    });
    // The first entry is made with no panel set: the group must still appear, and the missing
    // panel must be tolerated.
    release->on_trigger_enter(*t.hero_volume);
    EXPECT_TRUE(group->active_self());
    EXPECT_FALSE(t.shown(t.ui.guide_panel)) << "no panel set: none shown";
    // Hidden again so that the second entry has something to show. Otherwise the check below would
    // pass on the result of the first one.
    group->set_active(false);
    release->mission_guide = t.ui.guide_panel;
    release->on_trigger_enter(*t.hero_volume);
    EXPECT_TRUE(group->active_self());
    EXPECT_TRUE(release->game_object().active_self());
    EXPECT_EQ(t.ui.guide->guide_text, "They're here");
    EXPECT_TRUE(t.shown(t.ui.guide_panel));
}

TEST(Objectives, the_cars_trigger_and_the_pick_up_show_their_next_steps) {
    vc::GameObject *cars = nullptr, *next = nullptr;
    m::cars_active_mission_based* car_trigger = nullptr;
    m::gun_get_mission_based* pickup = nullptr;
    MissionScene t({"M1"}, [&](vc::Scene& s, MissionScene& ms) {
        cars = &hidden(s, "Cars", ms.mission_objects[0]);
        next = &hidden(s, "Next", ms.mission_objects[0]);
        car_trigger = &s.create_object("CarsHere", ms.mission_objects[0]).add_component<m::cars_active_mission_based>();
        car_trigger->cars_object = cars;
        pickup = &s.create_object("Pickup", ms.mission_objects[0]).add_component<m::gun_get_mission_based>();
        pickup->next_destiny = next;
        pickup->mission = ms.ui.system;
    });
    Stranger stranger(t.scene());
    // Both scripts get the stranger before the hero, while their targets are still hidden, so the
    // first pair of checks isn't affected by a real activation.
    car_trigger->on_trigger_enter(*stranger.volume);
    pickup->on_trigger_enter(*stranger.volume);
    EXPECT_FALSE(cars->active_self());
    EXPECT_FALSE(next->active_self());
    car_trigger->on_trigger_enter(*t.hero_volume);
    pickup->on_trigger_enter(*t.hero_volume);
    EXPECT_TRUE(cars->active_self());
    EXPECT_TRUE(next->active_self());
    // The pick-up does more than show the next object: it also makes it the chain's destination,
    // and the marker appears with it.
    EXPECT_EQ(t.chain().destiny_point_selected.get(), next);
    EXPECT_TRUE(t.shown(t.ui.marker));
    EXPECT_FALSE(pickup->game_object().active_self());
}

// An arrival trigger whose next step is a dialogue, and a parked car from the city's templates.
struct ArrivalScene {
    // The lambda keeps this and writes the pointers below while t is being constructed, so an
    // ArrivalScene has to stay where it was built.
    ArrivalScene()
        : t({"M1"}, [this](vc::Scene& s, MissionScene& ms) {
              talk = &hidden(s, "Talk", ms.mission_objects[0]);
              talk->add_component<m::Generic_Dialogues>();
              arrival =
                  &s.create_object("Arrival", ms.mission_objects[0]).add_component<m::Car_Trigger_Mission_based>();
              arrival->Next_destiny = talk;
              arrival->mission_guide = ms.ui.guide_panel;
              arrival->mission = ms.ui.system;
              car = &s.instantiate(content::city::parked_car_prefab(0), vc::Vec3{20.0f, 0.0f, 0.0f});
          }) {}
    // Finds the car's volume by its tag among the colliders of the car and its children. A
    // reference must be returned even when the search fails, so the hero's volume is handed back
    // after the test has been marked as failed.
    vc::Collider& car_volume() {
        for (vc::Collider* c : car->get_components_in_children<vc::Collider>(true)) {
            if (c->game_object().compare_tag("AI_Cars")) return *c;
        }
        ADD_FAILURE() << "no AI_Cars volume";
        return *t.hero_volume;
    }
    // The arrival trigger's answer to a car depends on this script's check_player flag, which a
    // test sets to put the hero at the wheel without playing out the theft.
    city::main_car_ai_script& driver() { return *car->get_component<city::main_car_ai_script>(); }

    vc::GameObject* talk = nullptr;
    vc::GameObject* car = nullptr;
    m::Car_Trigger_Mission_based* arrival = nullptr;
    // Must stay the last member. Members are initialised in order, and building the scene fills
    // the pointers above; if t came first, their nullptr initialisers would then wipe them.
    MissionScene t;
};

TEST(Objectives, arrival_ignores_a_car_the_hero_is_not_driving) {
    ArrivalScene a;
    // check_player is left as the prefab has it. The trigger must also stay active, so that a
    // later valid arrival can still use it.
    a.arrival->on_trigger_enter(a.car_volume());
    EXPECT_FALSE(a.talk->active_self());
    EXPECT_TRUE(a.arrival->game_object().active_self());
    EXPECT_FALSE(a.t.shown(a.t.ui.guide_panel));
}

TEST(Objectives, arrival_in_the_hero_driven_car_shows_the_dialogue_with_the_trigger_text) {
    ArrivalScene a;
    a.arrival->guide_text = "You made it";
    // Set before the entry, because the trigger looks at the driver at that moment.
    a.driver().check_player = true;
    a.arrival->on_trigger_enter(a.car_volume());
    EXPECT_TRUE(a.talk->active_self());
    EXPECT_EQ(a.t.ui.guide->guide_text, "You made it");
    EXPECT_TRUE(a.t.shown(a.t.ui.guide_panel));
    EXPECT_EQ(a.t.chain().destiny_point_selected.get(), a.talk);
    EXPECT_FALSE(a.arrival->game_object().active_self());
}

TEST(Objectives, arrival_on_foot_says_go_to_the_man_when_the_panel_has_no_text) {
    // Both rows use the same trigger text, so what differs is the text the panel already holds at
    // the moment of entry. With an earlier hint there, the trigger's own text replaces it; without
    // one, the fixed sentence is shown.
    struct Case {
        const char* panel_text;
        const char* trigger_text;
        const char* shown;
    };
    const Case cases[] = {
        {"", "Find Marla", "Go to the man & get your reward!"},
        {"Earlier hint", "Find Marla", "Find Marla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel_text);
        // A new scene for each row, since an accepted arrival switches the trigger off.
        ArrivalScene a;
        a.t.ui.guide->guide_text = c.panel_text;
        a.arrival->guide_text = c.trigger_text;
        a.arrival->on_trigger_enter(*a.t.hero_volume);
        EXPECT_EQ(a.t.ui.guide->guide_text, c.shown);
        EXPECT_TRUE(a.talk->active_self());
        EXPECT_FALSE(a.arrival->game_object().active_self());
    }
}

TEST(Objectives, the_drop_off_zone_counts_cars_in_and_out_and_completes_once_at_five) {
    std::vector<vc::GameObject*> cars;
    m::Car_Trigger_stay_mission_based* zone = nullptr;
    MissionScene t({"M1", "M2"}, [&](vc::Scene& s, MissionScene& ms) {
        zone = &s.create_object("Zone", ms.mission_objects[0]).add_component<m::Car_Trigger_stay_mission_based>();
        zone->mission_system = ms.ui.system;
        zone->steal_car_text = ms.ui.objective;
        // Seven cars: four to fill the zone, a fifth to complete the mission, and two more to try
        // it afterwards. The template index wraps with i % 5, so cars 5 and 6 reuse templates 0
        // and 1.
        for (int i = 0; i < 7; ++i)
            cars.push_back(&s.instantiate(content::city::parked_car_prefab(i % 5), vc::Vec3{i * 8.0f, 0.0f, 30.0f}));
    });
    // If a car had no such volume, the hero's would be used instead. The zone doesn't count the
    // hero on foot, so the totals below would come out short and fail.
    auto volume = [&](int i) -> vc::Collider& {
        for (vc::Collider* c : cars[static_cast<std::size_t>(i)]->get_components_in_children<vc::Collider>(true)) {
            if (c->game_object().compare_tag("AI_Cars")) return *c;
        }
        return *t.hero_volume;
    };
    auto sensor = [&](int i) {
        return cars[static_cast<std::size_t>(i)]->get_component<city::main_car_ai_script>()->Sensor_collider;
    };
    // The first text carries the instruction line as well. Once a car enters, the label holds just
    // the count.
    EXPECT_EQ(t.ui.objective->text, "Steal 5 cars & leave those to destiny\nSteal Cars : 5 / 0");
    EXPECT_TRUE(t.shown(&t.ui.objective->game_object()));
    zone->on_trigger_enter(*t.hero_volume);  // the hero on foot is no car
    EXPECT_EQ(zone->count, 0);
    for (int i = 0; i < 4; ++i) zone->on_trigger_enter(volume(i));
    EXPECT_EQ(t.ui.objective->text, "Steal Cars : 5 / 4");
    // An ASSERT rather than an EXPECT, because the next line follows the pointer.
    ASSERT_NE(sensor(0), nullptr);
    EXPECT_FALSE(sensor(0)->active_self());
    // Car 3 leaves and returns, taking the count from 4 to 3 and back to 4. Counting entries alone
    // would have reached five here and cleared the mission too soon.
    zone->on_trigger_exit(volume(3));
    EXPECT_EQ(t.ui.objective->text, "Steal Cars : 5 / 3");
    zone->on_trigger_enter(volume(3));
    EXPECT_FALSE(t.chain().missions[0].mission_cleared);
    zone->on_trigger_enter(volume(4));
    EXPECT_TRUE(t.chain().missions[0].mission_cleared);
    // One frame for the removal of the label to take effect before it is looked up by name.
    t.run();
    EXPECT_EQ(t.scene().find("Objective"), nullptr) << "the label is gone";
    // More cars, in or out, complete nothing more.
    zone->on_trigger_enter(volume(5));
    // Simple counting would go 6, 5, 6 here and touch five a second time. The second mission must
    // stay open, so completion has to be remembered, not worked out from the count again.
    zone->on_trigger_exit(volume(0));
    zone->on_trigger_enter(volume(6));
    EXPECT_FALSE(t.chain().missions[1].mission_cleared);
}

TEST(Objectives, EnemyCount_shows_level_complete_once_no_army_man_stands) {
    vc::GameObject *complete = nullptr, *army = nullptr;
    MissionScene t({"M1"}, [&](vc::Scene& s, MissionScene&) {
        complete = &hidden(s, "LevelComplete");
        army = &s.create_object("Soldier");
        // A plain object with the tag and no health component is enough: who still stands is
        // judged by tagged, active objects. Switching it off below therefore plays the part of his
        // death.
        army->set_tag("Enemy_Army");
        s.create_object("Judge").add_component<m::EnemyCount>().LevelComplete = complete;
    });
    t.run();
    EXPECT_FALSE(complete->active_self());
    army->set_active(false);
    t.run();
    EXPECT_TRUE(complete->active_self());

    // A second scene without the soldier, for the case where there was never anyone to count.
    vc::GameObject* empty_complete = nullptr;
    MissionScene none({"M1"}, [&](vc::Scene& s, MissionScene&) {
        empty_complete = &hidden(s, "LevelComplete");
        s.create_object("Judge").add_component<m::EnemyCount>().LevelComplete = empty_complete;
    });
    none.run();
    EXPECT_TRUE(empty_complete->active_self()) << "no army man at all: complete on the first frame";
}

TEST(Objectives, mission_money_pays_once_and_shows_the_new_balance_on_the_cash_label) {
    m::Get_Money_from_missions* bag = nullptr;
    MissionScene t(
        {"M1"},
        [&](vc::Scene& s, MissionScene& ms) {
            // The real hero is built for this test because the balance is also checked on the
            // hero's cash label, reached through Cash_Manager::cash.
            bag = &s.create_object("Bag", ms.mission_objects[0]).add_component<m::Get_Money_from_missions>();
            bag->money = 300;
        },
        {}, true);
    t.run();
    // The balance is class-wide, so the payment is measured against the value at this point
    // instead of an assumed starting sum.
    const int before = Money::balance();
    Stranger stranger(t.scene());
    bag->on_trigger_enter(*stranger.volume);
    EXPECT_EQ(Money::balance(), before);
    bag->on_trigger_enter(*t.hero_volume);
    EXPECT_EQ(Money::balance(), before + 300);
    EXPECT_EQ(hero::Cash_Manager::cash->score_text->text, std::to_string(before + 300));
    // The bag switches itself off after paying, which is what keeps it to a single payment.
    EXPECT_FALSE(bag->game_object().active_self());
}

TEST(Objectives, a_spawned_money_pick_up_goes_fifteen_seconds_after_each_showing) {
    MissionScene t;
    vc::GameObject& cash = t.scene().create_object("Cash");
    cash.add_component<missions::money_spawned_for_player>();
    // 870 frames, then 60 more: the checks fall at 14.5 s and 15.5 s, around the fifteen-second
    // limit. The object is looked up by name each time, so the cash reference isn't used once it
    // may be gone.
    t.run_seconds(14.5f);
    EXPECT_NE(t.scene().find("Cash"), nullptr);
    t.run_seconds(1.0f);
    EXPECT_EQ(t.scene().find("Cash"), nullptr);
}

}  // namespace
