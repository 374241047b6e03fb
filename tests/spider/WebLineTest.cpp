// The web line: the beam's pull with its clamp, arrival, a miss that pulls nothing, and the
// web energy bar with its offer, against the real physics world.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Slider.h"
#include "spider/Glint_Laser.h"
#include "spider/WebShooting.h"
#include "support/TestSupport.h"

namespace {

using spider::Glint_Laser;
using vc::Vec3;

// A wall whose face is at z = `wall_z`; the beam object, carried by the player, looks along +z.
struct Beam {
    // The scene owns these objects; the pointers only refer to them. World's constructor runs the
    // builder that fills them, so they stand before `world` without initializers: one that ran
    // after `world` was built would wipe what the builder stored.
    Glint_Laser* laser;
    vc::GameObject* player;
    vc::GameObject* webs;
    vctest::World world;
    explicit Beam(float wall_z, float speed = 10.0f)
        : world("web", [this, wall_z, speed](vc::Scene& s) {
              if (wall_z > 0.0f) {
                  vc::GameObject& wall = s.create_object("Wall");
                  // The box is 1 deep and placed by its centre, so half a depth is added: for
                  // wall_z = 5 the centre is at 5.5 and the near face at 5.
                  wall.transform().set_position(Vec3(0.0f, 0.0f, wall_z + 0.5f));
                  wall.add_component<vc::BoxCollider>().set_size(Vec3(4.0f, 4.0f, 1.0f));
              }
              player = &s.create_object("Player");
              vc::GameObject& shooter = s.create_object("WebShooter", player);
              shooter.add_component<vc::LineRenderer>();
              laser = &shooter.add_component<Glint_Laser>();
              laser->MaxLength = 20.0f;
              laser->speed = speed;
              laser->player.reset(player);
              webs = &shooter;
              laser->webs.reset(webs);
              laser->HitEffect.reset(&s.create_object("HitEffect"));
          }) {}
};

TEST(WebLine, PullsAtItsSpeedAndLetsGoOnArrival) {
    Beam b(5.0f, 10.0f);
    float arrived = -1.0f;
    // The webs object going inactive marks the arrival. Without one within 60 frames, `arrived`
    // stays at -1 and the check after the loop fails.
    for (int i = 1; i <= 60 && arrived < 0.0f; ++i) {
        b.world.run(1);
        if (!b.webs->active_self()) arrived = static_cast<float>(i) / 60.0f;
        // Fifteen steps of 10/60 make 2.5 of the 5 units, so this pins the speed on the way and
        // not just the end.
        if (arrived < 0.0f && i == 15) {
            EXPECT_NEAR(b.player->transform().position().z, 15.0f * 10.0f / 60.0f, 1e-3f);
        }
    }
    // Five units at 10 a second take 0.5 s, which is frame 30; the tolerance is two frames either
    // way.
    EXPECT_NEAR(arrived, 0.5f, 1.0f / 30.0f);
    EXPECT_LT(vc::distance(b.player->transform().position(), Vec3(0.0f, 0.0f, 5.0f)), Glint_Laser::kArrival);
}

TEST(WebLine, AHitNearerThanOneStepPutsThePlayerOnThePoint) {
    // One step at this speed is 10/60, about 0.167, so both walls are nearer than a step and an
    // unclamped move would carry the player past the point.
    for (float wall : {0.05f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "wall at " << wall);
        Beam b(wall, 10.0f);
        b.world.run(1);
        EXPECT_TRUE(b.laser->stuck());
        EXPECT_LT(vc::distance(b.player->transform().position(), Vec3(0.0f, 0.0f, wall)), 1e-4f);
        EXPECT_FALSE(b.webs->active_self());
    }
}

TEST(WebLine, AMissKeepsTheFullBeamAndNeverMovesThePlayer) {
    Beam b(0.0f);
    b.world.run(30);
    auto* line = b.laser->Laser.get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(b.laser->stuck());
    EXPECT_EQ(b.player->transform().position(), Vec3(0.0f));
    EXPECT_NEAR(line->length(), 20.0f, 1e-4f);
    EXPECT_NEAR(b.laser->Length[0], 20.0f, 1e-4f);
    EXPECT_TRUE(b.webs->active_self());
}

TEST(WebShooting, DrainsItsBarWhileShootingAndOffersMoreWhenEmpty) {
    spider::WebShooting* web = nullptr;
    vc::Slider* bar = nullptr;
    vc::GameObject *beam = nullptr, *panel = nullptr;
    vctest::World world("web", [&](vc::Scene& s) {
        web = &s.create_object("Web").add_component<spider::WebShooting>();
        bar = &s.create_object("Bar").add_component<vc::Slider>();
        bar->max_value = 100.0f;
        bar->set_value(30.0f);
        beam = &s.create_object("Beam");
        beam->set_active(false);
        panel = &s.create_object("Offer");
        panel->set_active(false);
        web->weblaser.reset(beam);
        web->mana.reset(bar);
        web->stamina_reward_panel.reset(panel);
    });
    web->spWebshooting();
    EXPECT_TRUE(beam->active_self());
    world.run(60);
    EXPECT_NEAR(bar->value(), 20.0f, 0.05f);
    // The first second took 10 off the bar, so the 20 left last 120 frames; one more frame leaves
    // room for rounding.
    world.run(121);
    EXPECT_FALSE(beam->active_self());
    EXPECT_TRUE(panel->active_self());
    EXPECT_TRUE(web->shooting) << "the drain goes on against the empty bar until stop";
    web->addMana();
    EXPECT_FALSE(panel->active_self());
    web->shootoff();
    // A drain still running at 10 a second would bring the bar down to 95 in these 30 frames.
    world.run(30);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
}

}  // namespace
