// The hero and a city car with real physics and navigation: the get-in control beside the car,
// the walk to the door, the door, the driver pulled out (a civilian runs, an officer fights), the
// seat and the chase camera, driving with the buttons, getting out, giving up when the car goes
// away mid-walk, and the recovery when the car blows up under the hero.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/city/CarPrefabs.h"
#include "foundation/AI_Types.h"
#include "hero/FreeLookCam.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using city::main_car_ai_script;

namespace {

struct CarScene {
    vctest::HeroScene s{"hero_cars", [](vc::Scene& scene) {
                            auto& nav = scene.system<vc::NavigationWorld>();
                            nav.collect_scene_colliders = false;
                            nav.extra_geometry().add_box({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f});
                        }};
    main_car_ai_script* car = nullptr;

    // A car standing at (3, 0, 0) facing +Z with its seated driver; the hero at (0, 0, -1.5),
    // inside the car's entry volume, 1.8 units from the stand place beside the door.
    enum class Kind { Traffic, Police, Parked };
    explicit CarScene(Kind kind = Kind::Traffic) {
        const vc::Prefab parked = content::city::parked_car_prefab(1);
        const vc::Prefab& p = kind == Kind::Police   ? content::city::police_car_prefab()
                              : kind == Kind::Parked ? parked
                                                     : content::city::traffic_car_prefabs()[1];
        vc::GameObject& o = s.world.scene().instantiate(p, vc::Vec3{3.0f, 0.0f, 0.0f});
        car = o.get_component<main_car_ai_script>();
        car->mission_car = true;  // stands still: the parked mode
        s.run(1);
        if (kind == Kind::Traffic) {
            o.set_active(false);
            o.set_active(true);  // switched on as the population manager would: the driver sits down
        }
        s.hero_object().transform().set_position(vc::Vec3{0.0f, 0.0f, -1.5f});
        s.run(30);
    }
    void press(const char* button) {
        s.input().set_button(button, true);
        s.run(1);
        s.input().set_button(button, false);
    }
    // Runs until `done` or `seconds` pass; returns whether it happened.
    template <class F>
    bool run_until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            s.run(1);
        }
        return done();
    }
    bool seated() const { return car->check_player; }
    // Presses Car and runs until the hero walks to the door, or until the door opens.
    void get_in_until(bool at_the_door) {
        auto& h = s.hero();
        press("Car");
        ASSERT_TRUE(run_until([&] { return at_the_door ? h.car_door_open_smoothness : h.go_towards_car_door; }, 6.0f));
    }
};

TEST(HeroCars, getting_in_while_flying_ends_the_flight_first) {
    CarScene t;
    auto& h = t.s.hero();
    h.fly_click();
    ASSERT_TRUE(hero::Player_Tps_Controller::isflying);
    t.press("Car");
    EXPECT_TRUE(h.Drive);
    EXPECT_FALSE(hero::Player_Tps_Controller::isflying);
    EXPECT_TRUE(t.s.hero_object().get_component<vc::Rigidbody>()->use_gravity());
    EXPECT_TRUE(h.flyon_btn->active_self());
    EXPECT_FALSE(h.flyoff_btn->active_self());
}

TEST(HeroCars, getting_in_walks_to_the_door_pulls_the_civilian_out_and_takes_the_seat) {
    CarScene t;
    auto& h = t.s.hero();
    ASSERT_TRUE(h.car_drive_btn && h.car_drive_btn->active_self()) << "the get-in control shows beside the car";
    vc::GameObject* driver = t.car->Driver;
    ASSERT_TRUE(driver && driver->active_in_hierarchy());
    const int driver_health = driver->get_component<combat::Generic_Health_System>()->health;

    t.press("Car");
    EXPECT_TRUE(h.Drive);
    EXPECT_TRUE(h.go_towards_car_door);
    EXPECT_TRUE(h.agent->enabled()) << "the navigation agent walks the hero to the door";
    const vc::Vec3 stand = t.car->car_Trigger->transform().child(1).position();
    ASSERT_TRUE(t.run_until([&] { return !h.go_towards_car_door; }, 5.0f)) << "reached the door";
    EXPECT_LT(vc::distance(h.transform().position(), stand), 0.6f);
    EXPECT_EQ(h.transform().parent(), &t.car->car_sit_transform->transform());

    ASSERT_TRUE(t.run_until([&] { return t.seated(); }, 6.0f)) << "door opened, seat taken, door shut";
    EXPECT_LT(vc::length(h.transform().local_position()), 1e-4f) << "on the seat";
    EXPECT_TRUE(::hero::Player_Tps_Controller::switch_camera_towards_car) << "the rig chases the car";
    EXPECT_TRUE(h.car_exit_btn->active_self());
    EXPECT_TRUE(h.drive_car_ui->active_self());
    EXPECT_FALSE(h.player_control_ui->active_self());
    EXPECT_EQ(t.car->Player_Driver, &t.s.hero_object());
    EXPECT_EQ(h.free_look_cam_script->Target(), &t.s.hero_object());
    EXPECT_GT(std::abs(glm::dot(t.car->car_door->transform().local_rotation(), vc::kIdentity)), 0.999999f)
        << "the door is shut";

    // The civilian driver was pulled out: limp, 10 health less, running from the hero.
    EXPECT_EQ(driver->transform().parent(), nullptr);
    auto* brain = driver->get_component<combat::EnemySubscribe>();
    EXPECT_EQ(brain->types_of_ai, AI_Types::Civilian_AI);
    EXPECT_EQ(brain->ai_behaviour_action, AI_Behaviour_Actions::Fear_and_run);
    EXPECT_EQ(driver->get_component<combat::Generic_Health_System>()->health, driver_health - 10);

    // Driving with the buttons: the car moves off, the chase camera follows.
    const vc::Vec3 start = t.car->transform().position();
    t.s.input().set_button("Race", true);
    t.s.run(120);
    t.s.input().set_button("Race", false);
    EXPECT_GT(vc::distance(t.car->transform().position(), start), 3.0f);
    EXPECT_GT(h.distance_driven, 3.0f);
    EXPECT_EQ(h.cars_taken, 1);
    EXPECT_LT(vc::distance(h.transform().position(), t.car->car_sit_transform->transform().position()), 1e-3f);

    // Getting out: stopped, the door, the stand place, on foot again.
    t.s.input().set_button("Brake", true);
    t.run_until([&] { return vc::length(t.car->car_rigidbody->velocity()) < 0.5f; }, 4.0f);
    t.s.input().set_button("Brake", false);
    t.press("Car");
    ASSERT_TRUE(t.run_until([&] { return !h.Drive; }, 6.0f)) << "got out";
    EXPECT_FALSE(t.car->check_player);
    EXPECT_TRUE(t.car->isbrake) << "an abandoned car stands";
    EXPECT_EQ(h.transform().parent(), nullptr);
    EXPECT_LT(vc::distance(h.transform().position(), t.car->car_Trigger->transform().child(1).position()), 0.05f);
    EXPECT_TRUE(h.player_control_ui->active_self());
    EXPECT_FALSE(h.drive_car_ui->active_self());
    EXPECT_FALSE(::hero::Player_Tps_Controller::switch_camera_towards_car);
    EXPECT_FALSE(h.rb->is_kinematic()) << "body, motor and capsule back on";
    t.s.run(30);
    EXPECT_FALSE(h.Drive);
}

TEST(HeroCars, a_police_driver_pulled_out_fights_the_hero) {
    CarScene t(CarScene::Kind::Police);
    auto& h = t.s.hero();
    vc::GameObject* driver = t.car->Driver;
    ASSERT_TRUE(driver && driver->active_in_hierarchy());
    ASSERT_TRUE(h.car_drive_btn->active_self());
    t.press("Car");
    ASSERT_TRUE(t.run_until([&] { return t.seated(); }, 10.0f));
    auto* brain = driver->get_component<combat::EnemySubscribe>();
    EXPECT_EQ(brain->types_of_ai, AI_Types::Police_AI);
    EXPECT_EQ(brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(brain->target.get(), &t.s.hero_object()) << "its fixed target is the hero";
}

TEST(HeroCars, a_car_without_a_driver_is_simply_taken) {
    CarScene t(CarScene::Kind::Parked);
    auto& h = t.s.hero();
    ASSERT_EQ(t.car->Driver, nullptr);
    ASSERT_TRUE(h.car_drive_btn->active_self());
    t.press("Car");
    ASSERT_TRUE(t.run_until([&] { return t.seated(); }, 10.0f));
    EXPECT_EQ(t.car->Player_Driver, &t.s.hero_object());
    EXPECT_EQ(t.car->car_sit_transform->transform().child_count(), 1u) << "nobody else on the seat";
}

TEST(HeroCars, the_car_going_away_mid_walk_releases_the_hero_where_it_stands) {
    CarScene t;
    auto& h = t.s.hero();
    t.press("Car");
    t.s.run(20);
    ASSERT_TRUE(h.go_towards_car_door);
    t.car->game_object().set_active(false);  // despawned
    ASSERT_TRUE(t.run_until([&] { return !h.Drive; }, 5.0f));
    EXPECT_FALSE(h.go_towards_car_door);
    EXPECT_FALSE(h.agent->enabled());
    EXPECT_EQ(h.transform().parent(), nullptr);
    EXPECT_FALSE(h.rb->is_kinematic());
    EXPECT_FALSE(h.target);
}

TEST(HeroCars, leaving_the_entry_volume_hides_the_get_in_control) {
    CarScene t;
    auto& h = t.s.hero();
    ASSERT_TRUE(h.car_drive_btn->active_self());
    h.transform().set_position(vc::Vec3{-15.0f, 0.0f, -15.0f});
    t.s.run(10);
    EXPECT_FALSE(h.car_drive_btn->active_self());
    EXPECT_EQ(h.car_ai_get_components.get(), t.car);
}

// Something standing on the door's stand place (a post the agent steers round) keeps the hero out of reach:
// the walk ends where the hero is held, beside the door, and the seat is taken from there.
TEST(HeroCars, a_stand_place_the_hero_cannot_reach_still_ends_the_walk_to_the_door) {
    CarScene t;
    auto& h = t.s.hero();
    const vc::Vec3 stand = t.car->car_Trigger->transform().child(1).position();
    vc::GameObject& post = t.s.world.scene().create_object("Post");
    post.transform().set_position(stand + vc::Vec3{0.0f, 0.5f, 0.0f});
    post.add_component<vc::BoxCollider>().set_size(vc::Vec3{0.9f, 1.0f, 0.9f});
    auto& keep_off = post.add_component<vc::NavMeshObstacle>();
    keep_off.size = vc::Vec3{0.9f, 1.0f, 0.9f};
    t.press("Car");
    ASSERT_TRUE(h.go_towards_car_door);
    EXPECT_TRUE(t.run_until([&] { return !h.go_towards_car_door; }, 8.0f)) << "the walk ended";
    EXPECT_TRUE(t.run_until([&] { return t.seated(); }, 8.0f)) << "and the seat was taken";
}

// Parked cars side by side overlap their entry volumes: stepping out of one while still in the
// other keeps the get-in control, for the car still beside the hero.
TEST(HeroCars, leaving_one_of_two_overlapping_entry_volumes_keeps_the_control_for_the_other) {
    CarScene t;
    auto& h = t.s.hero();
    vc::GameObject& second =
        t.s.world.scene().instantiate(content::city::parked_car_prefab(2), vc::Vec3{3.0f, 0.0f, -4.5f});
    second.get_component<main_car_ai_script>()->mission_car = true;
    t.s.run(10);
    ASSERT_TRUE(h.car_drive_btn->active_self());
    h.transform().set_position(vc::Vec3{0.0f, 0.0f, -5.5f});  // out of the first car's volume only
    t.s.run(10);
    EXPECT_TRUE(h.car_drive_btn->active_self());
    ASSERT_TRUE(h.object_that_hit);
    EXPECT_EQ(&h.object_that_hit->transform().root().game_object(), &second);
    h.transform().set_position(vc::Vec3{-15.0f, 0.0f, -15.0f});  // out of both
    t.s.run(10);
    EXPECT_FALSE(h.car_drive_btn->active_self());
}

// Knocked out at each step of getting in, the revive puts the hero back home on foot: no step of
// the boarding is left waiting, and the next car can be taken.
TEST(HeroCars, a_knock_out_while_getting_in_leaves_the_hero_on_foot_after_the_revive) {
    for (const bool at_the_door : {false, true}) {
        SCOPED_TRACE(at_the_door ? "the door opening" : "walking to the door");
        CarScene t;
        auto& h = t.s.hero();
        t.get_in_until(at_the_door);
        if (HasFatalFailure()) return;
        h.player_health_functionality(100000);
        h.watch_reward_health();
        h.Retrieve_With_Rewarded_video();
        t.s.run(3 * 60);
        EXPECT_FALSE(h.Drive);
        EXPECT_FALSE(h.go_towards_car_door);
        EXPECT_FALSE(h.car_door_open_smoothness);
        EXPECT_FALSE(h.car_door_close_smoothness);
        EXPECT_EQ(h.transform().parent(), nullptr);
        EXPECT_FALSE(h.rb->is_kinematic());
        EXPECT_FALSE(h.agent->enabled());
        EXPECT_LT(vc::distance(h.transform().position(), h.player_default_home_pos), 0.5f);
        EXPECT_FALSE(t.seated());
    }
}

// A car that blows up before the hero is seated is given up: the hero is not left sitting in
// the wreck (which can never move again).
TEST(HeroCars, a_car_blowing_up_while_the_hero_gets_in_is_given_up) {
    for (const bool at_the_door : {false, true}) {
        SCOPED_TRACE(at_the_door ? "the door opening" : "walking to the door");
        CarScene t;
        auto& h = t.s.hero();
        t.get_in_until(at_the_door);
        if (HasFatalFailure()) return;
        t.car->Car_health = 0.0f;
        t.s.run(2 * 60);
        EXPECT_FALSE(h.Drive);
        EXPECT_FALSE(t.seated());
        EXPECT_FALSE(h.car_door_open_smoothness);
        EXPECT_FALSE(h.car_door_close_smoothness);
        EXPECT_EQ(h.transform().parent(), nullptr);
    }
}

TEST(HeroCars, the_car_blowing_up_throws_the_hero_out_hurt_and_on_foot) {
    CarScene t;
    auto& h = t.s.hero();
    h.player_health = 250.0f;
    t.press("Car");
    ASSERT_TRUE(t.run_until([&] { return t.seated(); }, 10.0f));
    t.car->Car_health = 0.0f;
    ASSERT_TRUE(t.run_until([&] { return !h.Drive; }, 4.0f)) << "thrown out when slow motion ends";
    EXPECT_EQ(h.transform().parent(), nullptr);
    EXPECT_FALSE(::hero::Player_Tps_Controller::switch_camera_towards_car);
    EXPECT_FALSE(h.car_exit_btn->active_self());
    EXPECT_FLOAT_EQ(h.player_health, 150.0f) << "100 damage from the blast";
    EXPECT_EQ(h.free_look_cam_script->Target(), &t.s.hero_object());
    const vc::Quat q = h.transform().rotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.s.world.engine->time().time_scale(), 1.0f);
    // Thrown, fallen and up again within a few seconds (how long the fall takes depends on what
    // the hero lands against: the pulled-out driver's build varies).
    ASSERT_TRUE(t.run_until([&] { return !h.rb->is_kinematic(); }, 8.0f)) << "back on its feet after the fall";
    EXPECT_FALSE(h.Drive);
}

}  // namespace
