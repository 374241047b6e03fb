// The self-contained arcade car with real physics, floating without gravity so that only its own
// forces act: no turning torque and no side grip below `maxSpeedToTurn`, both above it, the
// steering reversed when rolling backwards, the engine cut at `maxSpeed`, and the missing-wheel
// message.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestSupport.h"
#include "vehicles/CarController.h"

namespace {

// One car in an otherwise empty world, with gravity and both drags off, so a speed set by a test
// changes only through the controller's forces. The constructor runs one frame to let the
// controller start; `roll` then holds a chosen motion and input until their effect can be read
// from `body`.
struct Floating {
    vctest::World w;
    vc::Rigidbody* body = nullptr;
    vehicles::CarController* car = nullptr;
    vc::GameObject* wheels[4] = {};

    explicit Floating(bool with_wheels = true) {
        vc::GameObject& o = w.scene().create_object("car");
        body = &o.add_component<vc::Rigidbody>();
        body->set_mass(1000.0f);
        body->set_use_gravity(false);
        body->set_drag(0.0f);
        body->set_angular_drag(0.0f);
        o.add_component<vc::BoxCollider>().set_size(vc::Vec3{1.8f, 1.0f, 4.0f});
        car = &o.add_component<vehicles::CarController>();
        if (with_wheels) {
            // The array follows the order front left, rear left, front right, rear right, which
            // the last test compares with the controller's own list.
            for (auto*& wheel : wheels) wheel = &w.scene().create_object("wheel", &o);
            car->frontleftwheel = &wheels[0]->transform();
            car->rearleftwheel = &wheels[1]->transform();
            car->frontrightwheel = &wheels[2]->transform();
            car->rearRightwheel = &wheels[3]->transform();
            car->LFWheelTransform = car->frontleftwheel;
            car->RFWheelTransform = car->frontrightwheel;
        }
        // Capture has to begin before the first frame, as the controller reports missing wheels
        // while it starts.
        w.engine->log().start_capture();
        w.run(1);
    }
    // Rolling at `forward` along the car with `side` sideways, the stick at `steer`.
    void roll(float forward, float side, float steer, float vertical = 0.0f) {
        // The velocities are set again before each of the three frames, so nothing gained on the
        // way adds up. They are left alone after the last one, and what a test reads is the change
        // from that single frame.
        body->set_velocity(vc::Vec3{side, 0.0f, forward});
        body->set_angular_velocity(vc::Vec3{0.0f});
        w.engine->input().set_axis("Horizontal", steer);
        w.engine->input().set_axis("Vertical", vertical);
        w.run(1);  // input read; this frame's forces still from the last
        body->set_velocity(vc::Vec3{side, 0.0f, forward});
        body->set_angular_velocity(vc::Vec3{0.0f});
        w.run(1);  // forces of the held input worked out ...
        body->set_velocity(vc::Vec3{side, 0.0f, forward});
        body->set_angular_velocity(vc::Vec3{0.0f});
        w.run(1);  // ... and applied by the physics steps
    }
};

TEST(CarController, below_the_turning_speed_neither_turns_nor_grips_and_above_it_does_both) {
    struct Case {
        const char* name;
        float forward, side;
        bool turns;
    };
    const Case cases[] = {
        {"flat speed 0.2: below 0.25", 0.2f, 0.0f, false},
        {"sliding at 0.2", 0.0f, 0.2f, false},
        {"flat speed 5", 5.0f, 0.0f, true},
        {"sliding at 5", 0.0f, 5.0f, true},
    };
    // Each case gets a new car, so no spin or held input carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floating t;
        t.roll(c.forward, c.side, 1.0f);
        const float yaw_rate = t.body->angular_velocity().y;
        const float side_now = t.body->velocity().x;
        if (c.turns) {
            // Only the size of the turn matters here; its direction is covered by the reversing
            // test.
            EXPECT_GT(std::abs(yaw_rate), 0.05f) << "turning torque";
            if (c.side > 0.0f) {
                // A slide of 5 must have dropped below 4.95 within the one measured frame.
                EXPECT_LT(side_now, c.side * 0.99f) << "side grip";
            }
        } else {
            EXPECT_NEAR(yaw_rate, 0.0f, 1e-4f);
            EXPECT_NEAR(side_now, c.side, 1e-4f);
        }
    }
}

TEST(CarController, rolling_backwards_steers_the_other_way) {
    Floating ahead, back;
    ahead.roll(5.0f, 0.0f, 1.0f);
    back.roll(-5.0f, 0.0f, 1.0f);
    // The product is negative only if both cars turn and do so in opposite directions. The
    // comparison below would also pass for two cars that do not turn at all.
    EXPECT_LT(ahead.body->angular_velocity().y * back.body->angular_velocity().y, 0.0f);
    EXPECT_NEAR(ahead.body->angular_velocity().y, -back.body->angular_velocity().y, 1e-3f);
}

TEST(CarController, the_engine_pushes_below_max_speed_only) {
    Floating slow, fast;
    // Lowered to 4 so that a car rolling at 5 is already over the limit; the slow car keeps the
    // default.
    fast.car->maxSpeed = 4.0f;
    slow.roll(3.0f, 0.0f, 0.0f, 1.0f);
    fast.roll(5.0f, 0.0f, 0.0f, 1.0f);
    // Gaining more than 0.05 in one frame of 1/60 s takes an acceleration above 3, or a force
    // above 3000 on this mass of 1000.
    EXPECT_GT(slow.body->velocity().z, 3.05f);
    // With no drag, a cut engine leaves the speed at exactly what `roll` set.
    EXPECT_NEAR(fast.body->velocity().z, 5.0f, 1e-4f);
}

TEST(CarController, missing_wheels_are_reported_and_the_car_still_drives) {
    Floating t(/*with_wheels=*/false);
    EXPECT_TRUE(t.w.engine->log().contains("wheel transforms never assigned"));
    EXPECT_TRUE(t.car->wheelTransform.empty());
    t.roll(3.0f, 0.0f, 0.0f, 1.0f);
    // The same threshold as for the car with wheels, so the push must not depend on the wheel
    // list.
    EXPECT_GT(t.body->velocity().z, 3.05f);
    Floating whole;
    EXPECT_FALSE(whole.w.engine->log().contains("wheel transforms never assigned"));
    // The size is asserted first because the next line indexes into the list.
    ASSERT_EQ(whole.car->wheelTransform.size(), 4u);
    EXPECT_EQ(whole.car->wheelTransform[1], &whole.wheels[1]->transform()) << "front left, rear left, ...";
}

}  // namespace
