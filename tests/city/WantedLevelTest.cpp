// The five-star wanted level beside a population manager: the offence counter and its
// thresholds, the star fill, the countdowns, the police routine placing officers out of view
// (army men only at five stars), the police counter, and the shooting scene whose stars never clear.
#include <gtest/gtest.h>

#include "../combat/CombatTestWorld.h"
#include "city/AI_Manager.h"
#include "city/Benefits.h"
#include "city/Path_maker.h"
#include "city/Police_Five_Stars.h"
#include "city/Shooting_level.h"
#include "city/main_car_ai_script.h"
#include "combat/CombatHooks.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/city/CarPrefabs.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

using city::AI_Manager;
using city::Police_Five_Stars;
using Star = five_star_police;
namespace layers = foundation::layers;

namespace {

// The camera of the test city stands at (0, 10, -10) looking along +Z.
const std::vector<vc::Vec3> kInView = {{0.0f, 0.0f, 20.0f}, {6.0f, 0.0f, 24.0f}};
// These points lie 30 to 35 units behind the camera, so nothing placed on them can be seen. The
// fixture appends them after the two points in view, which makes them nodes 2, 3 and 4. The tests
// that pick nodes[2] or nodes[3] by hand rely on that order.
const std::vector<vc::Vec3> kOutOfView = {{-30.0f, 0.0f, -40.0f}, {30.0f, 0.0f, -40.0f}, {0.0f, 0.0f, -45.0f}};

// A small city for one test: five pavement nodes, a star image, and a population manager with the
// wanted level on the same object. The manager keeps plain pointers into `police`, so the vector
// is filled completely before the first address is taken and must not grow afterwards, since a
// reallocation would leave those pointers dangling.
struct Wanted {
    combattest::CombatWorld world;
    std::vector<vc::Prefab> police;
    AI_Manager* manager = nullptr;
    Police_Five_Stars* level = nullptr;
    vc::Image* stars = nullptr;
    std::vector<vc::GameObject*> nodes;

    explicit Wanted(std::vector<std::string> pool = {"police", "police", "army", "army"}, int police_human = 4) {
        // These two are static and outlive the scene, so a value left by an earlier test would
        // carry over into this one.
        AI_Manager::once_police_ai = false;
        AI_Manager::timer_decrement_police_stars = 0.0f;
        for (const std::string& kind : pool)
            police.push_back(content::characters::character_prefab(world.values, kind));
        vc::Scene& s = world.scene();
        vc::Scene::BuildScope scope(s);
        vc::GameObject& path = s.create_object("Pavement");
        std::vector<vc::Vec3> points = kInView;
        points.insert(points.end(), kOutOfView.begin(), kOutOfView.end());
        for (std::size_t i = 0; i < points.size(); ++i) {
            vc::GameObject& node = s.create_object("node" + std::to_string(i), &path);
            // The layer is what ties the nodes to the manager: mask_for_humanai_path, set further
            // down, holds just this layer's bit, so a node on another layer would not match it.
            node.set_layer(layers::kHumanNodes);
            node.transform().set_position(points[i]);
            auto& volume = node.add_component<vc::SphereCollider>();
            volume.set_radius(0.5f);
            volume.set_is_trigger(true);
            nodes.push_back(&node);
        }
        path.add_component<city::Path_maker>();
        stars = &s.create_object("Stars").add_component<vc::Image>();
        vc::GameObject& o = s.create_object("AI_Manager");
        manager = &o.add_component<AI_Manager>();
        // The cap on officers: an attempt is refused once the running police counter goes above
        // this number. The counter test works through it with a cap of 4.
        manager->Police_human = police_human;
        for (const vc::Prefab& p : police) manager->police_humans_ai.push_back(&p);
        manager->mask_for_humanai_path = vc::layer_bit(layers::kHumanNodes);
        manager->mask_for_near_human = vc::layer_bit(layers::kEnemy);
        manager->police_star_img = stars;
        level = &o.add_component<Police_Five_Stars>();
    }
    // The instance is static too. The destructor's body runs before the members are destroyed, so
    // the reference is dropped while the world still exists and the next test does not start with
    // a level from a scene that is gone.
    ~Wanted() { Police_Five_Stars::instance.reset(); }

    // Offences go in through the world's links rather than by calling the level, so the tests also
    // cover the connection between a reported offence and the star counter.
    void offence() { world.links().report_offence(); }
    void offences(int n) {
        for (int i = 0; i < n; ++i) offence();
    }
    void run_seconds(float s) { world.run_seconds(s); }
    // Counts pool members that are switched on and carry the tag. Officers still waiting in the
    // pool are inactive and do not count.
    int active(const char* tag) {
        int n = 0;
        for (vc::GameObject* m : manager->all_ai_police_characters_spawned)
            n += m->active_self() && m->compare_tag(tag);
        return n;
    }
    bool out_of_view(const vc::Vec3& p) {
        for (const vc::Vec3& q : kOutOfView)
            if (glm::length(p - q) < 0.01f) return true;
        return false;
    }
};

// The offence that lifts the level is not added to the counter, so the counter lags the offences
// by one for each star gained: 3 offences leave 3 - 1 = 2, 8 leave 8 - 3 = 5, and 18 leave 18 - 5
// = 13.
TEST(WantedLevel, offences_climb_the_table_with_fills_and_countdowns_at_each_rise) {
    Wanted w;
    w.world.run(2);
    struct Step {
        int offence;
        int counter;
        Star level;
        float fill;  // at a rise
        float countdown;
    };
    const Step rises[] = {
        {3, 2, Star::first_star, 0.2f, 15.0f},   {5, 3, Star::secnd_star, 0.4f, 30.0f},
        {8, 5, Star::third_star, 0.6f, 40.0f},   {12, 8, Star::fourth_star, 0.8f, 45.0f},
        {18, 13, Star::fifth_star, 1.0f, 50.0f},
    };
    // Runs on across the rows, because the offence numbers in the table are totals since the
    // start. Between the second and third rise, for example, only offences 6 and 7 are sent before
    // number 8 lifts the level.
    int done = 0;
    for (const Step& r : rises) {
        SCOPED_TRACE(r.offence);
        // The offences before the rise only count.
        while (done < r.offence - 1) {
            const Star before = AI_Manager::police_star;
            const int counter = AI_Manager::counter_increment_star;
            w.offence();
            ++done;
            EXPECT_EQ(AI_Manager::police_star, before);
            EXPECT_EQ(AI_Manager::counter_increment_star, counter + 1);
        }
        w.offence();
        ++done;
        EXPECT_EQ(AI_Manager::police_star, r.level);
        EXPECT_EQ(AI_Manager::counter_increment_star, r.counter) << "a rise keeps the counter";
        EXPECT_FLOAT_EQ(w.stars->fill_amount(), r.fill);
        EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, r.countdown);
    }
}

TEST(WantedLevel, at_five_stars_every_offence_restarts_the_countdown_at_twenty_and_leaves_the_counter) {
    Wanted w;
    w.world.run(2);
    w.offences(18);
    ASSERT_EQ(AI_Manager::police_star, Star::fifth_star);
    // Ten seconds into the 50 second countdown about 40 are left, so the value of 20 checked after
    // the next offence shows that the countdown is set anew, even when this shortens it.
    w.run_seconds(10.0f);
    const int routines = w.level->routines_started;
    w.offence();
    EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, 20.0f);
    EXPECT_EQ(AI_Manager::counter_increment_star, 13);
    EXPECT_FLOAT_EQ(w.stars->fill_amount(), 1.0f);
    EXPECT_EQ(w.level->routines_started, routines + 1);
    // 19.8 and then 0.3 seconds bracket the restarted countdown: the stars still stand just before
    // 20 seconds and are gone at 20.1.
    w.run_seconds(19.8f);
    EXPECT_EQ(AI_Manager::police_star, Star::fifth_star);
    w.run_seconds(0.3f);
    EXPECT_EQ(AI_Manager::police_star, Star::zero_star);
}

TEST(WantedLevel, one_star_places_an_officer_out_of_view_at_once_and_clears_after_fifteen_quiet_seconds) {
    Wanted w;
    w.world.run(2);
    w.offences(2);
    EXPECT_EQ(w.level->officers_placed, 0);
    w.offence();
    // No frame has run since the third offence, so the first officer is placed within the call
    // that raises the level and not by a later update.
    ASSERT_EQ(w.level->officers_placed, 1);
    vc::GameObject* first = nullptr;
    // Exactly one officer has been placed at this point, so the single active member of the pool
    // is that officer.
    for (vc::GameObject* m : w.manager->all_ai_police_characters_spawned)
        if (m->active_self()) first = m;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag(), "Enemy_Police");
    EXPECT_TRUE(w.out_of_view(first->transform().position())) << "placed where the camera does not look";
    auto* brain = first->get_component<combat::EnemySubscribe>();
    EXPECT_EQ(brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_TRUE(brain->can_shoot_short_guns);
    EXPECT_EQ(brain->target.get(), AI_Manager::Player);
    // The next attempt comes 5 seconds later.
    w.run_seconds(4.9f);
    EXPECT_EQ(w.level->officers_placed, 1);
    // The waits add up from the moment of the rise: 4.9 + 0.2 = 5.1 seconds for the second
    // officer, then 9.7 more to 14.8 with the star still on, then 0.3 more to 15.1 with the level
    // cleared.
    w.run_seconds(0.2f);
    EXPECT_EQ(w.level->officers_placed, 2);
    // Quiet: the level clears at 15 s, at once, and the officers stay.
    w.run_seconds(9.7f);
    EXPECT_EQ(AI_Manager::police_star, Star::first_star);
    w.run_seconds(0.3f);
    EXPECT_EQ(AI_Manager::police_star, Star::zero_star);
    EXPECT_EQ(AI_Manager::counter_increment_star, 0);
    EXPECT_FLOAT_EQ(w.stars->fill_amount(), 0.0f);
    EXPECT_TRUE(first->active_self()) << "clearing the level does not recall anyone";
    const int placed = w.level->officers_placed;
    // Twelve seconds would hold two more attempts at the five-second pace, so a routine still
    // running after the clear would have had its turn.
    w.run_seconds(12.0f);
    EXPECT_EQ(w.level->officers_placed, placed) << "every police routine ends once the level is clear";
}

// An officer that had shot its gun empty and given it up is sent again with a full clip and its
// reloads (the brain's re-arm).
TEST(WantedLevel, an_officer_sent_again_comes_rearmed) {
    Wanted w;
    w.world.run(2);
    // The whole pool is emptied, since the test does not choose which officer the routine will
    // send.
    for (vc::GameObject* m : w.manager->all_ai_police_characters_spawned) {
        auto* brain = m->get_component<combat::EnemySubscribe>();
        brain->selected_local_bullets = 0;
        brain->selected_max_reload = 0;
    }
    w.offences(3);
    ASSERT_EQ(w.level->officers_placed, 1);
    for (vc::GameObject* m : w.manager->all_ai_police_characters_spawned) {
        // Those still waiting keep the zeros written above. Only the officer that was sent is
        // expected to have ammunition.
        if (!m->active_self()) continue;
        auto* brain = m->get_component<combat::EnemySubscribe>();
        EXPECT_GT(brain->selected_local_bullets, 0);
        EXPECT_EQ(brain->selected_local_bullets, brain->selected_local_bullets_remain_default);
        EXPECT_GT(brain->selected_max_reload, 0);
    }
}

// Each case calls one star change through a member pointer instead of reporting offences, so a
// level can be reached directly and the offence counter stays at 0. Both kinds are in the pool
// every time, so the choice between them comes from the level alone.
TEST(WantedLevel, army_men_come_only_at_five_stars_and_police_only_below) {
    struct Case {
        const char* what;
        void (Police_Five_Stars::*change)();
        const char* placed_tag;
        const char* never_tag;
    };
    const Case cases[] = {
        {"one star", &Police_Five_Stars::star_change_first, "Enemy_Police", "Enemy_Army"},
        {"four stars", &Police_Five_Stars::star_change_fourth, "Enemy_Police", "Enemy_Army"},
        {"five stars", &Police_Five_Stars::star_change_fifth, "Enemy_Army", "Enemy_Police"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cap is 8 here rather than the fixture's usual 4, because the police counter adds up
        // the active officers on successive attempts and a low cap could refuse a placement the
        // case is waiting for.
        Wanted w({"police", "police", "army", "army"}, 8);
        w.world.run(2);
        (w.level->*c.change)();
        w.run_seconds(9.0f);
        EXPECT_GE(w.active(c.placed_tag), 2);
        EXPECT_EQ(w.active(c.never_tag), 0);
        EXPECT_EQ(AI_Manager::counter_increment_star, 0) << "a direct change leaves the counter alone";
    }
}

TEST(WantedLevel, five_stars_with_no_army_man_in_the_pool_place_nobody) {
    Wanted w({"police", "police"}, 4);
    w.world.run(2);
    w.level->star_change_fifth();
    w.run_seconds(10.0f);
    EXPECT_EQ(w.active("Enemy_Police"), 0);
    // The total is checked beside the active count, since an officer placed and switched off again
    // would show up only here.
    EXPECT_EQ(w.level->officers_placed, 0);
}

TEST(WantedLevel, the_police_counter_adds_the_active_officers_and_clears_when_it_goes_over) {
    Wanted w({"police", "police", "police", "police", "police"}, 4);
    w.world.run(2);
    // The level is written directly instead of through a star change, so no police routine starts
    // and the two calls below are the only attempts that touch the counter.
    AI_Manager::police_star = Star::first_star;
    vc::Transform& node = w.nodes[2]->transform();
    // Three of the five officers are switched on by hand. The first attempt then counts 0 + 3 = 3,
    // which is within the cap of 4, and places a fourth.
    for (int i = 0; i < 3; ++i) {
        w.manager->all_ai_police_characters_spawned[static_cast<std::size_t>(i)]->set_active(true);
    }
    w.manager->traffic_police_counter = 0;
    w.level->Create_police_man_intelligently(node);
    EXPECT_TRUE(AI_Manager::create_human_or_not);
    EXPECT_EQ(w.manager->traffic_police_counter, 3);
    EXPECT_EQ(w.active("Enemy_Police"), 4);
    // 3 + 4 = 7 > 4: refused, and the counter starts again from 0.
    w.level->Create_police_man_intelligently(w.nodes[3]->transform());
    EXPECT_FALSE(AI_Manager::create_human_or_not);
    EXPECT_EQ(w.manager->traffic_police_counter, 0);
    EXPECT_EQ(w.active("Enemy_Police"), 4);
    // police_star is static and the fixture's constructor does not set it, so the test puts it
    // back itself.
    AI_Manager::police_star = Star::zero_star;
}

TEST(WantedLevel, a_blocked_node_is_refused) {
    Wanted w;
    w.world.run(2);
    // This is the level at which the counter test gets an officer onto the same node, so what
    // differs here is the person standing on it.
    AI_Manager::police_star = Star::first_star;
    w.world.spawn("civilian", w.nodes[2]->transform().position());
    // One frame lets the physics world take in the new character before the node is tested for
    // people nearby.
    w.world.run(1);
    w.level->Create_police_man_intelligently(w.nodes[2]->transform());
    EXPECT_FALSE(AI_Manager::create_human_or_not);
    EXPECT_EQ(w.active("Enemy_Police"), 0);
    AI_Manager::police_star = Star::zero_star;
}

// Eight requests exceed the highest cap of 6, so each level from three stars up runs into its own
// limit. At three stars, for example, three cars are placed and the other five requests are
// refused.
TEST(WantedLevel, police_cars_come_from_three_stars_up_to_the_cap_of_the_level) {
    struct Case {
        Star level;
        int cars;  // after eight requests
    };
    const Case cases[] = {{Star::zero_star, 0},
                          {Star::secnd_star, 0},
                          {Star::third_star, 3},
                          {Star::fourth_star, 5},
                          {Star::fifth_star, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        Wanted w;
        const vc::Prefab cop = content::city::police_car_prefab();
        w.manager->police_cars_ai.push_back(&cop);
        w.world.run(2);
        AI_Manager::police_star = c.level;
        // Cleared first, so that the check at the end shows whether the requests set it. They do
        // at every level tested except zero stars.
        AI_Manager::once = false;
        const int routines = w.level->routines_started;
        for (int i = 0; i < 8; ++i) w.level->Create_police_cars_smartly(w.nodes[2]->transform());
        EXPECT_EQ(w.manager->count_police_active_cars, c.cars);
        // Counts the cars in the scene by their own police flag, independently of the manager's
        // counter, so the two have to agree.
        int police_cars = 0;
        for (auto* car : w.world.scene().find_components<city::main_car_ai_script>(true))
            police_cars += car->police_car ? 1 : 0;
        EXPECT_EQ(police_cars, c.cars);
        // One or two stars send the police on foot instead; each car placed sends a routine too.
        const int expected_routines = (c.level == Star::first_star || c.level == Star::secnd_star) ? 8 : c.cars;
        EXPECT_EQ(w.level->routines_started - routines, expected_routines);
        EXPECT_EQ(AI_Manager::once, c.level != Star::zero_star);
        AI_Manager::police_star = Star::zero_star;
    }
}

// ---- The shooting scene and the periodic star ----

struct Arena {
    // A scene with only a camera, the manager and the level, plus one source of stars: the
    // shooting scene's component by default, or Benefits in its place. The scene's name matters as
    // well, since "third" turns the shooting level on and "street" does not.
    explicit Arena(const std::string& name, bool benefits = false)
        : world(name, [benefits](vc::Scene& s) {
              vc::Scene::BuildScope scope(s);
              layers::register_game_layers(s);
              s.create_object("Cam").add_component<vc::Camera>();
              vc::GameObject& o = s.create_object("AI_Manager");
              o.add_component<AI_Manager>();
              o.add_component<Police_Five_Stars>();
              if (benefits) {
                  o.add_component<city::Benefits>();
              } else {
                  o.add_component<city::Shooting_level>();
              }
          }) {}
    ~Arena() { Police_Five_Stars::instance.reset(); }
    vctest::World world;
};

TEST(WantedLevel, the_shooting_scene_has_five_stars_two_seconds_in_and_they_never_clear) {
    Arena third("third");
    // At sixty frames a second, 100 frames end at about 1.7 seconds, before the stars are given,
    // and the next 30 carry the scene to about 2.2 seconds, after them.
    third.world.run(100);
    EXPECT_TRUE(AI_Manager::shooting_level);
    EXPECT_EQ(AI_Manager::police_star, Star::zero_star);
    third.world.run(30);
    EXPECT_EQ(AI_Manager::police_star, Star::fifth_star);
    third.world.run(120, 1.0f / 3.0f);  // 40 s, far past the 50 s countdown's start
    // Together the two long runs make 80 seconds, well beyond the 50 second countdown that clears
    // the stars in another scene.
    third.world.run(120, 1.0f / 3.0f);
    EXPECT_EQ(AI_Manager::police_star, Star::fifth_star);
}

TEST(WantedLevel, the_same_in_another_scene_clears_after_its_countdown) {
    Arena street("street");
    street.world.run(130);
    EXPECT_FALSE(AI_Manager::shooting_level);
    ASSERT_EQ(AI_Manager::police_star, Star::fifth_star);
    // 160 steps of a third of a second are 53.3 seconds, just over the 50 second countdown that
    // began shortly before.
    street.world.run(160, 1.0f / 3.0f);
    EXPECT_EQ(AI_Manager::police_star, Star::zero_star);
}

TEST(WantedLevel, benefits_set_one_star_every_250_seconds) {
    Arena scene("street", true);
    scene.world.run(740, 1.0f / 3.0f);  // 246.7 s
    EXPECT_EQ(AI_Manager::police_star, Star::zero_star);
    // Twenty more steps bring the total to 253.3 seconds. The star is then about three seconds old
    // and its 15 second countdown is still running, which the last check depends on.
    scene.world.run(20, 1.0f / 3.0f);
    EXPECT_EQ(AI_Manager::police_star, Star::first_star);
    EXPECT_GT(AI_Manager::timer_decrement_police_stars, 0.0f);
}

}  // namespace
