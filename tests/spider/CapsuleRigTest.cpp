// The capsule spider rig and the mode switch: forward-only walking, the creep while turning,
// stopping on a pulled-back stick, subscriptions that follow the glue's enabled state, and the
// key that hands control between the player and the wandering spider.
#include <gtest/gtest.h>

#include "platform/legwalk/SurfaceWalker.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "spider/SpController.h"
#include "spider/SpMovment.h"
#include "spider/SpiderController.h"
#include "spider/SpiderModeSwitch.h"
#include "spider/Splayer.h"
#include "support/TestSupport.h"

namespace {

using vc::Vec3;

// The pointers are filled by the scene-building function while world is being constructed, so they
// are declared before it. A pointer with an initialiser placed after world would be reset once it
// had been filled.
struct CapsuleRig {
    spider::Splayer* input;
    spider::SpMovment* move;
    spider::SpController* glue;
    vc::GameObject* cam;
    vctest::World world;
    CapsuleRig()
        : world("capsule", [this](vc::Scene& s) {
              // The floor box is 1 high and centred at y = -0.5, so its top is at y = 0.
              vc::GameObject& floor = s.create_object("Floor");
              floor.transform().set_position(Vec3(0.0f, -0.5f, 0.0f));
              floor.add_component<vc::BoxCollider>().set_size(Vec3(50.0f, 1.0f, 50.0f));
              cam = &s.create_object("Camera");
              cam->set_tag("MainCamera");
              cam->add_component<vc::Camera>();
              vc::GameObject& o = s.create_object("CapsuleSpider");
              o.transform().set_position(Vec3(0.0f, 0.5f, 0.0f));
              // A height of 0.3 centred 0.15 up puts the capsule's lower end at the object's
              // origin. A spider standing on the floor therefore has y = 0, which the walking test
              // checks.
              auto& cap = o.add_component<vc::CapsuleCollider>();
              cap.set_radius(0.15f);
              cap.set_height(0.3f);
              cap.set_center(Vec3(0.0f, 0.15f, 0.0f));
              cap.set_is_trigger(true);  // the rig sweeps; its own volume must not stop its rays
              input = &o.add_component<spider::Splayer>();
              move = &o.add_component<spider::SpMovment>();
              move->movementSpeed = 1.0f;
              move->rotationSpeed = 2.0f;
              // The glue comes last, when the input and movement components it connects are
              // already on the object.
              glue = &o.add_component<spider::SpController>();
          }) {
        // The spider starts 0.5 above the floor; these frames let it settle, so tests begin with
        // it standing.
        world.run(10);
    }
    vc::Input& in() { return world.engine->input(); }
};

TEST(CapsuleRig, WalksForwardOnlyAndStopsWhenTheStickIsPulledBack) {
    CapsuleRig r;
    EXPECT_TRUE(r.in().cursor_locked());
    ASSERT_TRUE(r.move->is_grounded());
    r.in().set_axis("Vertical", 1.0f);
    r.world.run(60);
    // Kept as the mark for the pull-back check: the spider may drift up to 0.05 from here while it
    // stops, but must not return along its path.
    const float z = r.move->transform().position().z;
    EXPECT_GT(z, 0.5f) << "heading straight, it reaches full speed within half a second";
    EXPECT_NEAR(r.move->smove(), 1.0f, 1e-5f);
    EXPECT_NEAR(r.move->transform().position().y, 0.0f, 1e-3f);
    r.in().set_axis("Vertical", -1.0f);
    r.world.run(30);
    EXPECT_NEAR(r.move->transform().position().z, z, 0.05f) << "it never walks backwards";
    EXPECT_FLOAT_EQ(r.move->smove(), 0.0f);
    // Sideways alone does not move it either.
    r.in().set_axis("Vertical", 0.0f);
    r.in().set_axis("Horizontal", 1.0f);
    // Measured afresh, because the sideways check has a much tighter limit than the stopping one.
    const Vec3 p = r.move->transform().position();
    r.world.run(30);
    EXPECT_LT(vc::distance(p, r.move->transform().position()), 1e-3f);
}

TEST(CapsuleRig, CreepsWhileTurningFarAndTurnsTowardsTheCamerasForward) {
    CapsuleRig r;
    // The spider starts out facing +z. The camera is not its child, so the heading it turns
    // towards stays fixed while it turns.
    r.cam->transform().set_forward(Vec3(1.0f, 0.0f, 0.0f));  // 90 degrees to the right
    r.in().set_axis("Vertical", 1.0f);
    // Six frames are too few to finish the turn, so the angle is still above 10 degrees and the
    // speed factor is held at 0.2 or less.
    r.world.run(6);
    EXPECT_LE(r.move->smove(), 0.2f + 1e-6f);
    EXPECT_GT(r.move->desiredRotationAngle, 10.0f);
    r.world.run(200);
    // The remaining angle is signed, so its size is compared. An x of 0.95 in the forward vector
    // means within about 18 degrees of the camera's direction.
    EXPECT_LE(std::abs(r.move->desiredRotationAngle), 10.0f);
    EXPECT_GT(r.move->transform().forward().x, 0.95f);
}

TEST(CapsuleRig, TheGlueListensOnlyWhileEnabled) {
    CapsuleRig r;
    EXPECT_EQ(r.input->OnMovementInput.size(), 1u);
    EXPECT_EQ(r.input->OnMoveDirection.size(), 1u);
    // Disabling the glue must take its listeners off both events. The input component stays
    // enabled, so the stick pushed below is still read but has nobody to pass it to.
    r.glue->set_enabled(false);
    EXPECT_TRUE(r.input->OnMovementInput.empty());
    EXPECT_TRUE(r.input->OnMoveDirection.empty());
    r.in().set_axis("Vertical", 1.0f);
    const Vec3 p = r.move->transform().position();
    r.world.run(30);
    EXPECT_LT(vc::distance(p, r.move->transform().position()), 1e-3f);
    r.glue->set_enabled(true);
    // Exactly one listener: none would leave the spider dead, and two would handle each input
    // twice.
    EXPECT_EQ(r.input->OnMovementInput.size(), 1u);
}

TEST(SpiderModeSwitch, SettlesClashesAtCreationAndTabHandsControlOver) {
    struct Case {
        bool player_on, wander_on;
    };
    // Whether both controllers start on, neither does, or just the player, the outcome must be the
    // same: the player in control and the wanderer off. Each camera starts with its controller's
    // flag, so the cameras clash in the same way.
    for (const Case k : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "player " << k.player_on << " wanderer " << k.wander_on);
        // Filled in by the scene function below, which captures them by reference; they are valid
        // for as long as this round's world lives.
        spider::SpiderController* player = nullptr;
        vc::SurfaceWanderer* wanderer = nullptr;
        vc::Camera *pc = nullptr, *wc = nullptr;
        vctest::World world("switch", [&](vc::Scene& s) {
            vc::GameObject& a = s.create_object("Player");
            a.add_component<vc::SurfaceWalker>();
            player = &a.add_component<spider::SpiderController>();
            player->set_enabled(k.player_on);
            pc = &s.create_object("PlayerCam").add_component<vc::Camera>();
            pc->set_enabled(k.player_on);
            vc::GameObject& b = s.create_object("Wanderer");
            b.add_component<vc::SurfaceWalker>();
            wanderer = &b.add_component<vc::SurfaceWanderer>();
            wanderer->set_enabled(k.wander_on);
            wc = &s.create_object("WanderCam").add_component<vc::Camera>();
            wc->set_enabled(k.wander_on);
            // The references are assigned after the component has been added, so the switch cannot
            // settle anything while it is being added. It has to do so once the scene is complete.
            auto& sw = s.create_object("Switch").add_component<spider::SpiderModeSwitch>();
            sw.player.reset(player);
            sw.wanderer.reset(wanderer);
            sw.player_camera.reset(pc);
            sw.wander_camera.reset(wc);
        });
        // No frame has been run by the test yet, so the clash must already be settled when the
        // world's constructor returns.
        EXPECT_TRUE(player->enabled());
        EXPECT_FALSE(wanderer->enabled());
        EXPECT_TRUE(pc->enabled());
        EXPECT_FALSE(wc->enabled());
        world.engine->input().set_key("Tab", true);
        // The key stays down after this frame. The switch has to react to the moment of pressing,
        // otherwise the next frame would hand control straight back.
        world.run(1);
        EXPECT_FALSE(player->enabled());
        EXPECT_TRUE(wanderer->enabled());
        EXPECT_FALSE(pc->enabled());
        EXPECT_TRUE(wc->enabled());
        world.run(1);  // held, not pressed again: no change
        EXPECT_TRUE(wanderer->enabled());
    }
}

}  // namespace
