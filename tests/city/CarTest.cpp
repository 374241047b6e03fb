// The city car on flat ground with real physics: a traffic car driving its loop, braking behind
// a car in its way and honking, despawning far from the camera; the police driver's stop rules and
// the officer getting out; damage, smoke, the explosion with its blast and slow motion, the wreck
// going back to the pool and coming back whole; the collision rules.
#include <gtest/gtest.h>

#include <cmath>

#include "../combat/CombatTestWorld.h"
#include "city/Path_maker.h"
#include "city/car_sensor.h"
#include "city/main_car_ai_script.h"
#include "city/wheel_script.h"
#include "combat/CarHealth.h"
#include "combat/CombatHooks.h"
#include "content/city/CarPrefabs.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using city::main_car_ai_script;
namespace layers = foundation::layers;

namespace {

// Every test here builds its own Cars, so each starts in a fresh combat world with the shared car
// settings reset. A test takes a car from make(), which leaves it switched off, then either puts
// it on a loop with place() or switches it on directly. It then advances the world by frames or
// seconds and reads the car's public fields. The car acts only while frames run, so a changed
// field such as Car_health takes effect at the next run() call, not at once.
struct Cars {
    combattest::CombatWorld world;

    Cars() {
        // The radius and the explosion count are static members, so values left by an earlier test
        // in the same process would carry over. The count has to start at 0 because the blast
        // tests expect exactly 1 after one explosion.
        main_car_ai_script::radius_to_destroy_vehicle = 90;
        main_car_ai_script::explosions = 0;
        world.world.engine->time().set_time_scale(1.0f);
        world.world.engine->time().set_fixed_delta_time(0.02f);
    }

    // A rectangle loop, corners given in driving order, nodes every `spacing` units.
    vc::GameObject& loop(const std::vector<vc::Vec3>& corners, float spacing = 10.0f) {
        std::vector<vc::Vec3> points;
        for (std::size_t e = 0; e < corners.size(); ++e) {
            // The index wraps, so the last corner is joined back to the first and the loop closes.
            const vc::Vec3 a = corners[e], b = corners[(e + 1) % corners.size()];
            // Rounding up keeps the gap between nodes at or below the spacing: a side of 60 with
            // spacing 10 gives 6 steps, a side of 45 gives 5 steps of 9. The minimum of 1 keeps a
            // node even for a side of no length.
            const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / spacing)));
            // The end corner of a side is left out (k stops before steps) because the next side
            // starts with it; adding it here would put two nodes on the same spot.
            for (int k = 0; k < steps; ++k) points.push_back(a + (b - a) * (static_cast<float>(k) / steps));
        }
        return world.loop(points);
    }

    // A pool car of a traffic model, after its start-up switched it off.
    main_car_ai_script& make(int model = 1, const vc::Vec3& at = vc::Vec3{0.0f, 0.0f, 60.0f}) {
        // The model is an index into the list of traffic prefabs and is cast without a check, so
        // the caller must keep it in range.
        vc::GameObject& o =
            world.scene().instantiate(content::city::traffic_car_prefabs()[static_cast<std::size_t>(model)], at);
        // One frame lets the car's start-up run, and that is what switches it off. Without it a
        // later place() would find a car that has not yet started.
        world.run(1);
        return *o.get_component<main_car_ai_script>();
    }

    // Switches the car on at a node of a loop, as the population manager places it.
    void place(main_car_ai_script& car, vc::GameObject& path, int node) {
        // Position, path and node are set before the car is switched on, because it turns towards
        // its next node during that call: the first driving test checks the heading with no frame
        // in between.
        car.transform().set_position(path.transform().child(static_cast<std::size_t>(node)).position());
        car.path_ref = &path.transform();
        car.currentnode = node;
        car.game_object().set_active(true);
    }

    // The full length of the velocity, so a car that bounces or falls counts as moving too.
    float speed(const main_car_ai_script& car) const { return glm::length(car.car_rigidbody->velocity()); }
};

}  // namespace

// Distance from a point to the loop's polyline, on the ground plane.
float off_loop(const city::Path_maker& path, vc::Vec3 p) {
    // Height is dropped here and for the nodes below, so the height of the car's origin above the
    // road does not count as distance.
    p.y = 0.0f;
    float best = 1e9f;
    const auto& n = path.optimized_list_of_nodes;
    for (std::size_t i = 0; i < n.size(); ++i) {
        vc::Vec3 a = n[i]->position(), b = n[(i + 1) % n.size()]->position();
        a.y = b.y = 0.0f;
        // Projects the point on the side and clamps it to the side's ends. For a side from (0,0)
        // to (10,0), the point (4,3) gives t = 0.4 and distance 3, while (13,4) gives 1.3, clamped
        // to 1, and distance 5. Neighbouring nodes must differ, or this divides by zero.
        const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + (b - a) * t)));
    }
    return best;
}

TEST(Car, DrivesAroundItsLoopAndBackToNodeZero) {
    Cars c;
    vc::GameObject& path =
        c.loop({{30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 40.0f}, {30.0f, 0.0f, 40.0f}});
    const auto& maker = *path.get_component<city::Path_maker>();
    // The index comes from the maker's node list but place() uses it as a child index of the path,
    // so the test needs both to have the same order.
    const int last = static_cast<int>(maker.optimized_list_of_nodes.size()) - 1;
    main_car_ai_script& car = c.make();
    EXPECT_FALSE(car.game_object().active_self());  // a pool car waits switched off
    // Placed at the last node, it faces node 0 and drives on to it.
    c.place(car, path, last);
    const vc::Vec3 to_first = glm::normalize(maker.optimized_list_of_nodes[0]->position() - car.transform().position());
    EXPECT_GT(glm::dot(car.transform().forward(), to_first), 0.999f);
    EXPECT_EQ(car.Car_health, 100.0f);
    ASSERT_NE(car.Driver, nullptr);
    EXPECT_TRUE(car.Driver->active_self());
    EXPECT_EQ(car.Driver->transform().parent(), &car.car_sit_transform->transform());

    std::vector<int> visited;
    float worst = 0.0f, fastest = 0.0f;
    // 1800 frames, or 30 seconds at 60 frames a second, which has to be enough for a whole lap.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        c.world.run(1);
        // A node is noted only when it changes, so the list holds the order of targets and not one
        // entry per frame.
        if (visited.empty() || visited.back() != car.currentnode) visited.push_back(car.currentnode);
        worst = std::max(worst, off_loop(maker, car.transform().position()));
        fastest = std::max(fastest, c.speed(car));
    }
    // A lap has last + 1 nodes, and one more entry shows that the car came round to node 0 again.
    ASSERT_GE(visited.size(), static_cast<std::size_t>(last + 2));
    // The first entry is taken after one frame, so the car placed at the last node must already be
    // heading for node 0 by then.
    EXPECT_EQ(visited[0], 0);
    // Each node must follow the one before it, with the last followed by 0, so a skipped or
    // repeated node fails here.
    for (std::size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], (visited[i - 1] + 1) % (last + 1)) << i;
    EXPECT_LT(worst, 3.5f);  // corners are cut or overrun by a little
    EXPECT_GT(fastest, 6.0f);
    EXPECT_EQ(car.tiresOnGround, 4);
}

TEST(Car, BrakesBehindACarInItsWayHonksAndDrivesOnWhenTheWayClears) {
    Cars c;
    vc::GameObject& path =
        c.loop({{40.0f, 0.0f, 0.0f}, {-40.0f, 0.0f, 0.0f}, {-40.0f, 0.0f, 40.0f}, {40.0f, 0.0f, 40.0f}});
    // The first side runs from x = 40 to x = -40, so this car stands on it 45 units ahead of the
    // start, turned to lie along the road.
    vc::GameObject& parked = c.world.scene().instantiate(
        content::city::parked_car_prefab(2), vc::Vec3{-5.0f, 0.0f, 0.0f}, vc::euler_degrees(0.0f, 270.0f, 0.0f));
    main_car_ai_script& car = c.make();
    c.place(car, path, 0);
    // A negative time means that the car has not braked yet. The loop below ends at the first
    // braking or after 12 seconds.
    double braked_at = -1.0;
    for (int frame = 0; frame < 60 * 12 && braked_at < 0.0; ++frame) {
        c.world.run(1);
        if (car.isbrake) braked_at = c.world.world.engine->time().time();
    }
    ASSERT_GE(braked_at, 0.0);
    // Times count from the moment of braking and not from the previous call, so the small
    // overshoot of each call does not add up over the checks.
    auto run_until = [&](double t) {
        while (c.world.world.engine->time().time() < braked_at + t) c.world.run(1);
    };
    // The checks bracket each horn: the first comes between 0.9 and 1.1 seconds after braking, the
    // second between 5.9 and 6.1, and just one more by 18.1.
    run_until(0.9);
    EXPECT_EQ(car.horns, 0);
    run_until(1.1);
    EXPECT_EQ(car.horns, 1);
    run_until(5.9);
    EXPECT_EQ(car.horns, 1);
    // Stopped behind it, without touching it.
    EXPECT_LT(c.speed(car), 0.3f);
    EXPECT_EQ(car.inputY, 0.0f);
    // The gap is measured between the two cars' origins, not their bumpers, which is why the lower
    // limit is well above zero.
    const float gap = glm::length(car.transform().position() - parked.transform().position());
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(gap, 14.0f);
    EXPECT_EQ(car.Car_health, 100.0f);
    // An AI car that hits another takes 10 health from the car it hits, so full health on the
    // parked car shows that there was no touch.
    EXPECT_EQ(parked.get_component<main_car_ai_script>()->Car_health, 100.0f);
    run_until(6.1);
    EXPECT_EQ(car.horns, 2);
    run_until(18.1);
    EXPECT_EQ(car.horns, 3);

    // Switching the car off takes it out of the way, and the waiting car gets 3 seconds to release
    // the brake and pick up speed.
    parked.set_active(false);
    c.world.run_seconds(3.0f);
    EXPECT_FALSE(car.isbrake);
    EXPECT_GT(c.speed(car), 3.0f);
    const int horns = car.horns;
    c.world.run_seconds(25.0f);
    EXPECT_EQ(car.horns, horns);  // clearing the brake ended the cycle
}

TEST(Car, SwitchesItselfOffBeyondTheRadiusFromTheCamera) {
    Cars c;
    vc::GameObject& path =
        c.loop({{20.0f, 0.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, {-20.0f, 0.0f, 30.0f}, {20.0f, 0.0f, 30.0f}});
    main_car_ai_script& car = c.make();
    c.place(car, path, 0);
    c.world.run(30);
    const vc::Vec3 at = car.transform().position();
    // Just inside the radius it drives on; just beyond, it returns to the pool.
    c.world.camera->transform().set_position(at + vc::Vec3{0.0f, 0.0f, 85.0f});
    c.world.run(1);
    EXPECT_TRUE(car.game_object().active_self());
    c.world.camera->transform().set_position(car.transform().position() + vc::Vec3{0.0f, 0.0f, 95.0f});
    c.world.run(1);
    EXPECT_FALSE(car.game_object().active_self());
}

TEST(Car, PoliceDriverStopRulesAndTheOfficerGettingOut) {
    struct Case {
        const char* what;
        float distance;
        float speed;
        bool brakes;
    };
    // The table puts the limits between its rows: a standing car brakes at 50 units but not at 70,
    // and a moving one at 8 but not at 50. Distance alone therefore does not decide, as the two
    // rows at 50 show.
    const Case cases[] = {
        {"moving at 50 units", 50.0f, 5.0f, false},
        {"stopped at 50 units", 50.0f, 0.0f, true},
        {"stopped at 70 units", 70.0f, 0.0f, false},
        {"moving at 8 units", 8.0f, 5.0f, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cars c;
        const vc::Vec3 target = c.world.hero->transform().position();
        vc::GameObject& o =
            c.world.scene().instantiate(content::city::police_car_prefab(), target + vc::Vec3{0.0f, 0.0f, k.distance});
        auto& car = *o.get_component<main_car_ai_script>();
        car.target = &c.world.hero->transform();
        c.world.run(1);
        // A police car placed in the scene faces its target and has its officer seated.
        EXPECT_LT(glm::dot(car.transform().forward(), vc::Vec3{0.0f, 0.0f, 1.0f}), -0.99f);
        ASSERT_NE(car.Driver, nullptr);
        EXPECT_TRUE(car.Driver->active_self());
        // The first frame may already have changed the brake, so it is cleared and the speed set
        // by hand. The result after one more frame then comes from this distance and speed alone.
        car.isbrake = false;
        car.car_rigidbody->set_velocity(car.transform().forward() * k.speed);
        c.world.run(1);
        EXPECT_EQ(car.isbrake, k.brakes);
    }

    // The whole stop: brake, stand still, the door swings open, the officer slides out and fights.
    Cars c;
    vc::GameObject& o = c.world.scene().instantiate(content::city::police_car_prefab(),
                                                    c.world.hero->transform().position() + vc::Vec3{0.0f, 0.0f, 30.0f});
    auto& car = *o.get_component<main_car_ai_script>();
    car.target = &c.world.hero->transform();
    c.world.run(1);
    // Kept in a local variable because the checks go on using the officer after he has left the
    // car.
    vc::GameObject* officer = car.Driver;
    ASSERT_NE(officer, nullptr);
    // The flag marks the end of the whole stop, so the loop waits for it for at most 15 seconds,
    // and the check below fails if it never comes.
    for (int frame = 0; frame < 60 * 15 && !car.not_more_police; ++frame) c.world.run(1);
    ASSERT_TRUE(car.not_more_police);
    EXPECT_LT(glm::length(car.transform().position() - c.world.hero->transform().position()), 30.0f);
    // Two unit quaternions describe the same rotation when their dot product is 1 or -1, hence the
    // absolute value. The tolerance of 1e-5 allows an error of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(car.car_door->transform().local_rotation(), vc::euler_degrees(0.0f, 45.0f, 0.0f))),
                1.0f, 1e-5f);
    // With no parent the officer no longer moves with the car.
    EXPECT_EQ(officer->transform().parent(), nullptr);
    auto* brain = officer->get_component<combat::EnemySubscribe>();
    EXPECT_EQ(brain->types_of_ai, AI_Types::Police_AI);
    EXPECT_EQ(brain->ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);
    EXPECT_EQ(brain->target.get(), c.world.hero);
    // Once out of range of the camera, the chase car removes itself.
    c.world.camera->transform().set_position(car.transform().position() + vc::Vec3{0.0f, 0.0f, 200.0f});
    c.world.run(2);
    // The car is looked for by tag because the references to it must not be used once its object
    // has been destroyed.
    EXPECT_TRUE(c.world.scene().find_all_with_tag("Five_Star").empty());
}

TEST(Car, ShotsSmokeThenExplodeAndTheWreckComesBackWhole) {
    Cars c;
    vc::GameObject& path =
        c.loop({{20.0f, 0.0f, 0.0f}, {-20.0f, 0.0f, 0.0f}, {-20.0f, 0.0f, 30.0f}, {20.0f, 0.0f, 30.0f}});
    main_car_ai_script& car = c.make();
    c.place(car, path, 0);
    c.world.run(10);
    // A copy of the pieces' resting places, so it stays the same while the blast moves the pieces
    // and can be compared with them later.
    std::vector<vc::Vec3> wreck_places = car.def_pos_for_exploded_objects;
    ASSERT_FALSE(wreck_places.empty());
    vc::GameObject& volume = *car.main_body_collider;
    // Shots reach the car through its body volume, as the guns find it.
    EXPECT_EQ(combat::CarHealth::of_car_volume(*c.world.hero), nullptr);
    combat::CarHealth* health = combat::CarHealth::of_car_volume(volume);
    ASSERT_EQ(health, &car);
    // Goes through the CarHealth interface and not the car's own field, so the accessors are
    // tested as well. It only changes the number; the car reacts in the next frame.
    auto shot = [&] { health->set_Car_health(health->get_Car_health() - 8.0f); };

    // An 8-damage gun: the 12th hit leaves 4 and the car smokes; the 13th leaves -4 and it blows up.
    for (int i = 0; i < 12; ++i) shot();
    c.world.run(1);
    EXPECT_TRUE(car.car_health_down_smoke->active_self());
    EXPECT_TRUE(car.Body->active_self());
    shot();
    c.world.run(1);
    // The swap happens in one frame: the intact body and wheels go off, the loose pieces come on,
    // and the main rigidbody turns kinematic so that physics no longer moves it.
    EXPECT_EQ(main_car_ai_script::explosions, 1);
    EXPECT_FALSE(car.Body->active_self());
    EXPECT_FALSE(car.Wheel_Colliders->active_self());
    EXPECT_TRUE(car.Exploded_objects_parent->active_self());
    EXPECT_TRUE(car.car_rigidbody->is_kinematic());
    EXPECT_FLOAT_EQ(c.world.world.engine->time().time_scale(), 0.1f);
    // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, so there are still 50
    // steps in a real second and the slow motion looks smooth.
    EXPECT_FLOAT_EQ(c.world.world.engine->time().fixed_delta_time(), 0.002f);
    // The pointer is used again after the car's return, which also shows that the same driver
    // object is revived and not replaced.
    auto* driver_health = car.Driver->get_component<combat::Generic_Health_System>();
    EXPECT_LE(driver_health->health, 0);
    // 20 frames are a third of a real second, but only about 0.03 seconds of game time in slow
    // motion, so a small movement is all that can be asked of the pieces.
    c.world.run(20);
    EXPECT_GT(glm::length(car.all_exploding_objects[0]->transform().local_position() - wreck_places[0]), 0.05f);

    // 0.2 s of game time (2 s of real time in slow motion) later the time is back to normal.
    c.world.run_seconds(2.1f);
    EXPECT_FLOAT_EQ(c.world.world.engine->time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(c.world.world.engine->time().fixed_delta_time(), 0.02f);
    EXPECT_FALSE(car.car_health_down_smoke->active_self());
    EXPECT_TRUE(car.game_object().active_self());
    // The wreck outlasts the slow motion and is switched off about 5 seconds after it, now at
    // normal speed.
    c.world.run_seconds(5.1f);
    EXPECT_FALSE(car.game_object().active_self());  // back in the pool
    for (std::size_t i = 0; i < wreck_places.size(); ++i) {
        // Compared without a tolerance, because the pieces have to be put back on their stored
        // places exactly; otherwise each explosion would start a little further off.
        EXPECT_EQ(car.all_exploding_objects[i]->transform().local_position(), wreck_places[i]);
        EXPECT_TRUE(car.rigid_for_exploded_objects[i]->is_kinematic());
    }

    // Placed again, it is whole: full health, body and wheels on, no wreck, no smoke, a live driver.
    c.place(car, path, 3);
    c.world.run(2);
    EXPECT_EQ(car.Car_health, 100.0f);
    EXPECT_TRUE(car.Body->active_self());
    EXPECT_TRUE(car.Wheel_Colliders->active_self());
    EXPECT_FALSE(car.Exploded_objects_parent->active_self());
    EXPECT_FALSE(car.car_health_down_smoke->active_self());
    EXPECT_TRUE(car.explode_once);
    EXPECT_EQ(driver_health->health, 100);
    EXPECT_EQ(car.Driver->transform().parent(), &car.car_sit_transform->transform());
    EXPECT_FALSE(car.car_rigidbody->is_kinematic());

    // A super kick leaves exactly 10: smoke, no explosion.
    health->set_Car_health(10.0f);
    c.world.run(3);
    EXPECT_TRUE(car.car_health_down_smoke->active_self());
    // The count is still the 1 from the earlier blast, so the car smoked at 10 without exploding
    // again.
    EXPECT_EQ(main_car_ai_script::explosions, 1);
}

TEST(Car, BlastHurtsPeopleWithinFifteenUnitsAndPushesNearCars) {
    Cars c;
    main_car_ai_script& car = c.make(0, vc::Vec3{0.0f, 0.0f, 30.0f});
    car.environment_car = true;  // keep it standing where it is
    car.game_object().set_active(true);
    // The people stand 6 and 20 units from the car, on either side of the 15-unit limit.
    auto near = c.world.spawn("civilian", vc::Vec3{6.0f, 0.0f, 30.0f});
    auto far = c.world.spawn("civilian", vc::Vec3{-20.0f, 0.0f, 30.0f});
    // Cars are pushed within the blast's 5-unit radius only.
    main_car_ai_script& other = c.make(3, vc::Vec3{3.5f, 0.0f, 30.0f});
    other.environment_car = true;
    other.game_object().set_active(true);
    c.world.run(30);
    near.brain->set_enabled(false);  // stand still for the blast
    far.brain->set_enabled(false);
    // Read after the 30 frames of settling, so only what the blast itself takes is measured.
    const int near_health = near.health->health, far_health = far.health->health;
    car.Car_health = -1.0f;
    car.car_health_smoke_bool = false;  // straight to the explosion
    c.world.run(1);
    EXPECT_EQ(main_car_ai_script::explosions, 1);
    EXPECT_EQ(near.health->health, near_health - 100);
    EXPECT_TRUE(near.ragdoll->ragdolled());
    EXPECT_EQ(far.health->health, far_health);
    EXPECT_FALSE(far.ragdoll->ragdolled());
    // The push becomes a velocity only when physics next steps, so one more frame runs before it
    // is read. The limit is tiny because the test asks only whether there was a push.
    c.world.run(1);
    EXPECT_GT(glm::length(other.car_rigidbody->velocity()), 1e-5f);
}

TEST(Car, FootballFormExplosionHasNoSlowMotion) {
    Cars c;
    // A static hook that would outlive this test, so it is cleared again right after the explosion
    // frame; otherwise later tests would get no slow motion.
    main_car_ai_script::hero_in_football_form = [] { return true; };
    main_car_ai_script& car = c.make(4, vc::Vec3{0.0f, 0.0f, 30.0f});
    car.environment_car = true;
    car.game_object().set_active(true);
    c.world.run(5);
    // Exactly 0 is enough for the explosion; the health need not be negative.
    car.Car_health = 0.0f;
    car.car_health_smoke_bool = false;
    c.world.run(1);
    main_car_ai_script::hero_in_football_form = nullptr;
    EXPECT_FLOAT_EQ(c.world.world.engine->time().time_scale(), 1.0f);
    // The "time" call is scheduled even without slow motion, because the later steps hang on it:
    // once it has run, "deactive" is pending. At normal speed its 0.2 seconds pass within the 0.25
    // run below.
    EXPECT_TRUE(car.is_invoking("time"));
    c.world.run_seconds(0.25f);
    EXPECT_FALSE(car.is_invoking("time"));
    EXPECT_TRUE(car.is_invoking("deactive"));
}

TEST(Car, CollisionRules) {
    struct Case {
        const char* what;
        bool hero_drives;
        const char* tag;
        float other_speed;
        float own_loss;    // from this car's health
        float other_loss;  // from the other car's health
        int offences;
        bool prop_loose;
    };
    // The pairs show what matters: a struck car loses 10 to an AI car but 5 to the hero's, and the
    // football counts at speed 8 but not at 6.
    const Case cases[] = {
        {"AI car into a car", false, "AI_Cars", 0.0f, 0.0f, 10.0f, 0, false},
        {"AI car into a police car", false, "Five_Star", 0.0f, 0.0f, 10.0f, 0, false},
        {"AI car into a building", false, "Buildings", 0.0f, 10.0f, 0.0f, 0, false},
        {"AI car by the fast football", false, "player_football", 8.0f, 100.0f, 0.0f, 1, false},
        {"AI car by the slow football", false, "player_football", 6.0f, 0.0f, 0.0f, 0, false},
        {"AI car into a prop", false, "props", 0.0f, 0.0f, 0.0f, 0, false},
        {"hero's car into a car", true, "AI_Cars", 0.0f, 0.0f, 5.0f, 0, false},
        {"hero's car into a building", true, "Buildings", 0.0f, 10.0f, 0.0f, 0, false},
        {"hero's car into a prop", true, "props", 0.0f, 0.0f, 0.0f, 0, true},
        {"hero's car into something else", true, "Untagged", 0.0f, 0.0f, 0.0f, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cars c;
        int offences = 0;
        // Replaces the police hook with a counter, so the offences can be counted without any
        // police.
        c.world.scene().system<combat::CombatHooks>().police_five_stars = [&] { ++offences; };
        main_car_ai_script& car = c.make(1, vc::Vec3{0.0f, 0.0f, 30.0f});
        main_car_ai_script& other = c.make(2, vc::Vec3{10.0f, 0.0f, 30.0f});
        car.check_player = k.hero_drives;
        vc::GameObject* hit = nullptr;
        vc::GameObject* prop_parent = nullptr;
        if (std::string(k.tag) == "AI_Cars" || std::string(k.tag) == "Five_Star") {
            hit = other.main_body_collider;
            hit->set_tag(k.tag);
        } else {
            // The object gets a parent and a kinematic body so that a prop knocked loose can be
            // told by losing both.
            prop_parent = &c.world.scene().create_object("Zone");
            hit = &c.world.scene().create_object("Thing", prop_parent);
            hit->set_tag(k.tag);
            hit->add_component<vc::Rigidbody>().set_is_kinematic(true);
        }
        // The contact is filled in by hand and passed straight to the handler, so each rule is
        // tested without having to drive the cars into each other.
        vc::Collision contact;
        contact.game_object = hit;
        contact.collider = nullptr;
        contact.rigidbody = hit->get_component<vc::Rigidbody>();
        if (contact.rigidbody && k.other_speed > 0.0f) {
            // A kinematic body would not keep a set velocity as a moving one does, and gravity
            // would add to the speed, so both are turned off before the frame runs.
            contact.rigidbody->set_is_kinematic(false);
            contact.rigidbody->set_use_gravity(false);
            contact.rigidbody->set_velocity(vc::Vec3{k.other_speed, 0.0f, 0.0f});
            c.world.run(1);
        }
        contact.point = vc::Vec3{1.0f, 0.5f, 30.0f};
        contact.normal = vc::Vec3{-1.0f, 0.0f, 0.0f};
        // Set after the frame above and just before the call, so the losses come from this one
        // contact.
        car.Car_health = other.Car_health = 100.0f;
        car.on_collision_enter(contact);
        EXPECT_EQ(car.Car_health, 100.0f - k.own_loss);
        EXPECT_EQ(other.Car_health, 100.0f - k.other_loss);
        EXPECT_EQ(offences, k.offences);
        if (prop_parent) {
            EXPECT_EQ(hit->transform().parent() == nullptr, k.prop_loose);
            // The body is free either because the hit knocked it loose or because the test itself
            // freed it above to give it a speed.
            EXPECT_EQ(!hit->get_component<vc::Rigidbody>()->is_kinematic(), k.prop_loose || k.other_speed > 0.0f);
        }
        if (k.other_loss > 0.0f) {
            EXPECT_EQ(car.collision_particle->transform().position(), contact.point);
        }
    }
}

TEST(Car, DrivingIntoABuildingCostsTenHealthEachTimeItStrikes) {
    Cars c;
    vc::GameObject* wall = nullptr;
    {
        vc::Scene::BuildScope scope(c.world.scene());
        wall = &c.world.scene().create_object("Building");
        wall->set_tag("Buildings");
        wall->set_layer(layers::kBuildings);
        wall->transform().set_position(vc::Vec3{-12.0f, 3.0f, 0.0f});
        // The box is centred at x = -12 and 2 wide, so the face towards the car is at x = -11.
        // Being 6 high and centred at 3, it stands on the ground.
        wall->add_component<vc::BoxCollider>().set_size(vc::Vec3{2.0f, 6.0f, 20.0f});
    }
    // A loop whose first side runs through the building.
    vc::GameObject& path =
        c.loop({{20.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 30.0f}, {20.0f, 0.0f, 30.0f}});
    main_car_ai_script& car = c.make();
    car.Sensor_collider->set_active(false);  // no braking for the wall
    c.place(car, path, 0);
    c.world.run_seconds(5.0f);
    EXPECT_LE(car.Car_health, 90.0f);
    // Only whole strikes of 10 may be lost: 80 health leaves a remainder of 0, while 85 would
    // leave 5 and fail.
    EXPECT_EQ(std::fmod(100.0f - car.Car_health, 10.0f), 0.0f);
    // The car's origin must still be on the near side of the wall's face, so it was stopped and
    // did not pass through.
    EXPECT_GT(car.transform().position().x, -11.0f);
}
