// The city car in the hero's hands: the buttons' throttle and steering ramp, the engine pitch,
// and, with real physics, the first hero-driven frame (the hero's factors, the entry volume, a
// parked car set free) and "Brake" that reverses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../combat/CombatTestWorld.h"
#include "city/main_car_ai_script.h"
#include "content/city/CarPrefabs.h"
#include "foundation/GameLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "vehicles/HeroDrivenCar.h"

using city::main_car_ai_script;
using vehicles::HeroDrivenCar;

namespace {

// One frame's button state. The cases build it positionally in the order race, brake, left, right,
// so reordering the fields would silently change which button {false, true} holds down.
struct Held {
    bool race = false, brake = false, left = false, right = false;
};

struct InputCase {
    const char* name;
    std::vector<Held> frames;  // one entry a frame of 0.05 s
    float inputY;
    // The steering ramp value after the last frame, negative to the left. At 3 a second and 0.05 s
    // a frame, one held frame moves it by 0.15.
    float car_speed_axis;
    float inputX;  // steering 90: inputX = axis x 2.7
};

// Each case plays its frames through GetInput and checks the state left after the last one. Eight
// Left frames show the limit: six reach -0.9, still short of -1, so the seventh steps to -1.05 and
// the eighth adds nothing. Twelve frames give the same value, which proves that the ramp holds
// there.
TEST(HeroDrivenCar, GetInput_ramps_and_priorities) {
    const Held none{}, race{true}, brake{false, true}, race_brake{true, true}, left{false, false, true},
        right{false, false, false, true}, both{false, false, true, true};
    // clang-format off
    const InputCase cases[] = {
        {"nothing held",                   {none},                           0.0f,  0.0f,   0.0f},
        {"Race drives",                    {race},                           1.0f,  0.0f,   0.0f},
        {"Brake reverses",                 {brake},                         -1.0f,  0.0f,   0.0f},
        {"Race wins over Brake",           {race_brake},                     1.0f,  0.0f,   0.0f},
        {"Left ramps 3 a second",          {left, left},                     0.0f, -0.3f,  -0.81f},
        {"Right ramps 3 a second",         {right, right, right},            0.0f,  0.45f,  1.215f},
        {"Left wins over Right",           {both, both},                     0.0f, -0.3f,  -0.81f},
        {"full lock overshoots one step",  std::vector<Held>(8, left),       0.0f, -1.05f, -2.835f},
        {"and stops there",                std::vector<Held>(12, left),      0.0f, -1.05f, -2.835f},
        {"release snaps straight",         {left, left, left, left, none},   0.0f,  0.0f,   0.0f},
        {"Right after Left starts from 0", {left, left, none, right},        0.0f,  0.15f,  0.405f},
    };
    // clang-format on
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new car for each case, because the ramp carries over from frame to frame and would
        // leak into the next row.
        main_car_ai_script car;
        car.steering = 90.0f;
        vc::Input in;
        for (const Held& h : c.frames) {
            // All four buttons are written each frame, so a false entry releases what the frame
            // before held. The "release snaps straight" row depends on this.
            in.set_button("Race", h.race);
            in.set_button("Brake", h.brake);
            in.set_button("Left", h.left);
            in.set_button("Right", h.right);
            HeroDrivenCar::GetInput(car, in, 0.05f);
        }
        EXPECT_FLOAT_EQ(car.inputY, c.inputY);
        // The axis is a sum of 0.15 steps and gathers rounding error, hence a tolerance. inputX
        // gets a wider one because it is that sum times 2.7.
        EXPECT_NEAR(car.car_speed_axis, c.car_speed_axis, 1e-5f);
        EXPECT_NEAR(car.inputX, c.inputX, 1e-4f);
    }
}

// The expected pitch is 1 + zVel / player_horse_power: 25 / 100 gives 1.25, -10 / 100 gives 0.9,
// and 70 / 280 gives 1.25 again, so the pitch depends on the ratio and not on the speed alone.
TEST(HeroDrivenCar, engine_pitch_follows_the_forward_speed) {
    struct Case {
        float horse_power, zVel, pitch;
    };
    const Case cases[] = {{100.0f, 25.0f, 1.25f}, {100.0f, 0.0f, 1.0f}, {100.0f, -10.0f, 0.9f}, {280.0f, 70.0f, 1.25f}};
    vctest::World w;
    vc::GameObject& o = w.scene().create_object("car");
    auto& source = o.add_component<vc::AudioSource>();
    auto& car = o.add_component<main_car_ai_script>();
    car.car_audio_source = &source;
    // The rows share one car and one source, so a pitch that added to its previous value would
    // fail from the second row on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zVel);
        car.player_horse_power = c.horse_power;
        car.zVel = c.zVel;
        HeroDrivenCar::Engine_sound_and_gear(car);
        EXPECT_FLOAT_EQ(source.pitch, c.pitch);
    }
}

// Fixture for the tests with physics. The world member is built before the constructor body calls
// install(), and the destructor body releases "Brake" while that world still exists, even when a
// failed ASSERT leaves the test early.
struct DrivenCar {
    combattest::CombatWorld world;
    DrivenCar() { HeroDrivenCar::install(); }
    ~DrivenCar() { world.world.engine->input().set_button("Brake", false); }
};

TEST(HeroDrivenCar, first_frame_takes_the_hero_factors_and_sets_a_parked_car_free) {
    DrivenCar t;
    vc::Scene& s = t.world.scene();
    vc::GameObject& parent = s.create_object("ParkingLot");
    parent.transform().set_position(vc::Vec3{0.0f, 0.0f, 30.0f});
    vc::GameObject& o = s.instantiate(content::city::parked_car_prefab(0), vc::Vec3{0.0f, 0.0f, 30.0f});
    o.transform().set_parent(&parent.transform());
    auto* car = o.get_component<main_car_ai_script>();
    // The car first runs as a parked one, so the changes checked below come from the single frame
    // after check_player is set.
    t.world.run(30);
    ASSERT_TRUE(o.active_self());
    // The hero is just created under the seat transform. Nothing here assigns Player_Driver, so
    // the driven frame has to fill it in.
    vc::GameObject& hero = s.create_object("seated hero", car->car_sit_transform);
    car->check_player = true;
    t.world.run(1);
    // once marks the entry work as done; it is expected to drop back to false when the hero's mode
    // ends, as checked at the end.
    EXPECT_TRUE(car->once);
    EXPECT_FLOAT_EQ(car->horsepower, car->player_horse_power);
    EXPECT_FLOAT_EQ(car->steering, car->player_steering);
    EXPECT_FLOAT_EQ(car->tireGrip, car->player_tire_grip);
    EXPECT_FLOAT_EQ(car->car_Trigger->get_component<vc::SphereCollider>()->radius(), 3.0f);
    EXPECT_EQ(o.transform().parent(), nullptr) << "unparented";
    EXPECT_FALSE(car->car_rigidbody->is_kinematic());
    EXPECT_EQ(car->Player_Driver, &hero);

    // "Brake" drives backwards: the hero's car never gets the traffic brake.
    t.world.world.engine->input().set_button("Brake", true);
    // Negative zVel is backwards. The speed comes out of the physics, so the check asks for a
    // clear reverse motion and not an exact value.
    t.world.run(90);
    EXPECT_LT(car->zVel, -1.0f);

    // Back to traffic mode the designer's factors come back.
    car->check_player = false;
    // Overwritten on purpose: the match with horsepower_save below then has to come from the frame
    // that leaves the hero's mode.
    car->horsepower = 1.0f;
    car->environment_car = false;
    car->police_car = false;
    t.world.run(1);
    EXPECT_FLOAT_EQ(car->horsepower, car->horsepower_save);
    EXPECT_FALSE(car->once);
}

TEST(HeroDrivenCar, a_police_car_driven_by_the_hero_moves_its_body_to_the_layer_Enemy) {
    DrivenCar t;
    vc::GameObject& o = t.world.scene().instantiate(content::city::police_car_prefab(), vc::Vec3{0.0f, 0.0f, 30.0f});
    auto* car = o.get_component<main_car_ai_script>();
    // These frames run before check_player is set, so the layer is checked after exactly one frame
    // in the hero's hands.
    t.world.run(2);
    car->check_player = true;
    t.world.run(1);
    EXPECT_EQ(car->main_body_collider->layer(), foundation::layers::kEnemy);
}

}  // namespace
