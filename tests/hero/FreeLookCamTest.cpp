// The camera rig: following its target, free look with its tilt limits, auto-target, and the
// car chase with its line-of-sight check.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "hero/CameraClearance.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestSupport.h"

namespace {

class RigTest : public ::testing::Test {
protected:
    RigTest() {
        vc::Scene& s = world.scene();
        vc::Scene::BuildScope build(s);
        player = &s.create_object("Hero");
        player->set_tag("Player");
        other = &s.create_object("Other");
        other->transform().set_position(vc::Vec3{10.0f, 0.0f, 0.0f});
        rig_object = &s.create_object("Rig");
        rig = &rig_object->add_component<hero::FreeLookCam>();
        rig->m_TurnSmoothing = 0.0f;
        pivot = &s.create_object("Pivot", rig_object);
        s.create_object("Camera", pivot);
    }
    ~RigTest() override { hero::Player_Tps_Controller::switch_camera_towards_car = false; }
    void look(float x, float y) {
        world.engine->input().set_axis("Mouse X", x);
        world.engine->input().set_axis("Mouse Y", y);
        world.run(1);
    }
    vctest::World world;
    vc::GameObject *player, *other, *rig_object, *pivot;
    hero::FreeLookCam* rig;
};

TEST_F(RigTest, follows_its_target_by_the_clamped_fraction_at_its_update_moment) {
    rig->SetTarget(other);
    rig->m_MoveSpeed = 1.0f;
    // One frame of exactly one physics step: the rig moves 0.02 of the way.
    world.run(1, 0.02f);
    EXPECT_NEAR(rig_object->transform().position().x, 0.2f, 1e-4f);

    // After all per-frame logic instead, with a frame time of 1/60.
    rig->m_UpdateType = hero::FreeLookCam::UpdateType::LateUpdate;
    rig_object->transform().set_position(vc::Vec3{0.0f});
    world.run(1);
    EXPECT_NEAR(rig_object->transform().position().x, 10.0f / 60.0f, 1e-4f);

    // A huge speed is clamped to the whole way, never past it.
    rig->m_MoveSpeed = 1000.0f;
    world.run(1);
    EXPECT_NEAR(rig_object->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(RigTest, auto_target_takes_the_player_when_the_target_is_missing_or_inactive) {
    world.run(1);
    EXPECT_EQ(rig->Target(), player);

    rig->SetTarget(other);
    world.run(1);
    EXPECT_EQ(rig->Target(), other);
    other->set_active(false);
    world.run(1);
    EXPECT_EQ(rig->Target(), player);

    rig->SetTarget(nullptr);
    rig->m_AutoTargetPlayer = false;
    world.run(3);
    EXPECT_EQ(rig->Target(), nullptr);
}

TEST_F(RigTest, free_look_turns_the_rig_in_yaw_and_the_pivot_in_pitch_within_the_limits) {
    world.run(1);
    look(4.0f, 0.0f);
    EXPECT_NEAR(rig->m_LookAngle, 6.0f, 1e-4f);
    EXPECT_NEAR(vc::angle_between(rig_object->transform().local_rotation(), vc::euler_degrees(0.0f, 6.0f, 0.0f)), 0.0f,
                0.01f);

    struct Case {
        float stick;
        float tilt;
    };
    // Stick up looks up, at most 45 degrees; stick down looks down, at most 75.
    const Case cases[] = {{2.0f, -3.0f}, {100.0f, -45.0f}, {-10.0f, -30.0f}, {-100.0f, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        look(0.0f, c.stick);
        EXPECT_NEAR(rig->m_TiltAngle, c.tilt, 1e-3f);
        EXPECT_NEAR(vc::angle_between(pivot->transform().local_rotation(), vc::euler_degrees(c.tilt, 0.0f, 0.0f)), 0.0f,
                    0.01f);
    }

    // Springing back: the pitch follows the stick and returns with it.
    rig->m_VerticalAutoReturn = true;
    look(0.0f, 0.5f);
    EXPECT_NEAR(rig->m_TiltAngle, -22.5f, 1e-3f);
    look(0.0f, 0.0f);
    EXPECT_NEAR(rig->m_TiltAngle, 0.0f, 1e-3f);
}

TEST_F(RigTest, smoothing_turns_part_of_the_way_and_a_stopped_clock_ignores_the_sticks) {
    world.run(1);
    rig->m_TurnSmoothing = 6.0f;
    look(20.0f, 0.0f);  // target yaw 30; one frame turns 6/60 of the way
    EXPECT_NEAR(vc::to_euler_degrees(rig_object->transform().local_rotation()).y, 3.0f, 0.05f);

    world.engine->time().set_time_scale(0.0f);
    look(20.0f, 50.0f);
    EXPECT_NEAR(rig->m_LookAngle, 30.0f, 1e-4f);
    EXPECT_NEAR(rig->m_TiltAngle, 0.0f, 1e-4f);
    world.engine->time().set_time_scale(1.0f);
}

TEST_F(RigTest, car_chase_settles_behind_the_target_and_closes_in_before_a_blocking_wall) {
    hero::Player_Tps_Controller::switch_camera_towards_car = true;
    rig->SetTarget(player);
    rig->m_MoveSpeed = 0.0f;  // the chase alone places the rig
    pivot->transform().set_local_rotation(vc::euler_degrees(30.0f, 0.0f, 0.0f));
    player->transform().set_rotation(vc::euler_degrees(0.0f, 90.0f, 0.0f));  // faces +X
    world.run(180);
    const vc::Vec3 pivot_point = player->transform().position() + vc::Vec3{0.0f, rig->height, 0.0f};
    const vc::Vec3 offset = rig_object->transform().position() - pivot_point;
    EXPECT_NEAR(vc::length(offset), rig->distance, 0.01f);
    EXPECT_LT(offset.x, -4.0f);  // behind, so against the facing
    EXPECT_GT(offset.y, 1.0f);   // pitched down by Angle, so above
    EXPECT_NEAR(vc::angle_between(pivot->transform().local_rotation(), vc::kIdentity), 0.0f, 0.01f);

    // A wall 2 units behind on the line-of-sight layers: the camera comes in front of it.
    vc::GameObject& wall = world.scene().create_object("Wall");
    wall.transform().set_position(vc::Vec3{-2.5f, 0.0f, 0.0f});
    wall.add_component<vc::BoxCollider>().set_size(vc::Vec3{1.0f, 20.0f, 20.0f});
    rig->lineOfSightMask = vc::kAllLayers;
    world.run(2);
    EXPECT_LT(vc::length(rig_object->transform().position() - pivot_point), 2.3f);
}

// A full-stick look of 90 degrees is nearly done within a second, both with the shipped designer
// values and with the rig's own defaults (a look smoothing of 0.1 turned it about 4 degrees).
TEST(RigTurn, a_full_stick_quarter_turn_is_nearly_done_within_a_second) {
    struct Case {
        const char* name;
        bool shipped;
    };
    for (const Case c : {Case{"data/hero.json", true}, Case{"the rig's defaults", false}}) {
        SCOPED_TRACE(c.name);
        vctest::HeroScene h;
        hero::FreeLookCam* rig = hero::FreeLookCam::cam_script.get();
        ASSERT_NE(rig, nullptr);
        if (!c.shipped) {
            vc::GameObject& spare = h.world.scene().create_object("SpareRig");
            rig->m_TurnSmoothing = spare.add_component<hero::FreeLookCam>().m_TurnSmoothing;
        }
        h.run(10);
        const vc::Quat before = rig->transform().local_rotation();
        const int frames = static_cast<int>(90.0f / rig->m_TurnSpeed + 0.5f);  // full stick until 90 is asked for
        for (int i = 0; i < frames; ++i) {
            h.input().set_axis("Mouse X", 1.0f);  // a look axis is read afresh each frame
            h.run(1);
        }
        h.run(60 - frames);
        EXPECT_GT(vc::angle_between(rig->transform().local_rotation(), before), 80.0f);
        h.run(30);
        EXPECT_NEAR(vc::angle_between(rig->transform().local_rotation(), before), 90.0f, 1.0f);
    }
}

// The camera keeps out of a wall and out of a person who steps between it and the hero, and
// goes back to its designed place once the way is clear; the hero's own body never pulls it in.
TEST(RigClearance, the_camera_stays_out_of_walls_and_people_behind_the_hero) {
    struct Case {
        const char* name;
        int layer;
        bool person;  // a standing character's capsule, else a wall
    };
    const Case cases[] = {{"a person close behind", foundation::layers::kEnemy, true},
                          {"a wall behind", foundation::layers::kBuildings, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vctest::HeroScene h;
        h.run(30);
        vc::GameObject& arm = *h.world.scene().find("CameraArm");
        auto* clearance = arm.get_component<hero::CameraClearance>();
        ASSERT_NE(clearance, nullptr);
        const vc::Transform& pivot = *arm.transform().parent();
        const vc::Transform& camera = h.world.scene().find_with_tag("MainCamera")->transform();
        ASSERT_EQ(camera.parent(), &arm.transform());
        EXPECT_NEAR(clearance->distance(), clearance->designed_distance(), 1e-3f) << "the hero's body is passed";

        // Two thirds of the way from the pivot to the camera, on the ground.
        const vc::Vec3 from = pivot.position();
        vc::Vec3 at = from + (camera.position() - from) * (2.0f / 3.0f);
        at.y = 0.0f;
        vc::GameObject& obstacle = h.world.scene().create_object("Obstacle");
        obstacle.set_layer(c.layer);
        obstacle.transform().set_position(at);
        float surface = 0.0f;  // the obstacle's extent towards the camera, from its centre line
        if (c.person) {
            auto& body = obstacle.add_component<vc::Rigidbody>();
            body.set_is_kinematic(true);
            auto& capsule = obstacle.add_component<vc::CapsuleCollider>();
            capsule.set_height(1.8f);
            capsule.set_radius(0.3f);
            capsule.set_center({0.0f, 0.9f, 0.0f});
            surface = 0.3f;
        } else {
            vc::Vec3 flat = camera.position() - from;
            flat.y = 0.0f;
            obstacle.transform().set_rotation(vc::look_rotation(vc::normalized(flat)));
            obstacle.add_component<vc::BoxCollider>().set_size({6.0f, 8.0f, 0.4f});
            surface = 0.2f;
        }
        h.run(2);
        vc::Vec3 flat_camera = camera.position() - at;
        flat_camera.y = 0.0f;
        vc::Vec3 flat_pivot = from - at;
        flat_pivot.y = 0.0f;
        EXPECT_LT(clearance->distance(), clearance->designed_distance() * 2.0f / 3.0f);
        EXPECT_GT(vc::dot(flat_camera, vc::normalized(flat_pivot)), surface + 0.25f)
            << "the camera is on the hero's side of the obstacle, clear of it";

        obstacle.set_active(false);
        h.run(90);
        EXPECT_NEAR(clearance->distance(), clearance->designed_distance(), 1e-3f);
    }
}

}  // namespace
