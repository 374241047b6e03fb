// The aim point, the camera shake and the small scene helpers of the hero's scenes.
#include <gtest/gtest.h>

#include "hero/CrossHair.h"
#include "hero/camera_shake_effect_action.h"
#include "hero/follow_child.h"
#include "hero/gunPoint.h"
#include "hero/rotation_script.h"
#include "hero/rotation_test_script.h"
#include "hero/target_test_rotation.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "support/TestSupport.h"

namespace {

// Builds small scenes, runs them for a counted number of frames and compares the resulting
// transforms and active flags with expected ones. Objects that depend on one another are created
// inside a BuildScope, with their tags, positions and references set before it closes and the
// first frame runs. The shake tests share a fixture whose camera has a known rest position, and
// they check the return to it exactly. This helper is for positions and directions that carry
// rounding: it compares axis by axis within a tolerance.
void expect_near(const vc::Vec3& a, const vc::Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CrossHair, sits_70_units_ahead_under_the_screen_centre_and_turns_its_topmost_parent_half_round) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject* rig = nullptr;
    vc::GameObject* aim = nullptr;
    vc::Camera* cam = nullptr;
    {
        vc::Scene::BuildScope build(s);
        rig = &s.create_object("Rig");
        rig->transform().set_position(vc::Vec3{3.0f, 0.0f, -2.0f});
        // Starting at 180 degrees, the half turn ends at 360, which is the identity rotation
        // checked below; with no turn the angle would stay 180.
        rig->transform().set_rotation(vc::euler_degrees(0.0f, 180.0f, 0.0f));
        vc::GameObject& pivot = s.create_object("Pivot", rig);
        pivot.transform().set_local_position(vc::Vec3{0.5f, 1.6f, 0.0f});
        vc::GameObject& camera = s.create_object("MainCamera", &pivot);
        camera.set_tag("MainCamera");
        camera.transform().set_local_position(vc::Vec3{0.0f, 0.3f, -3.5f});
        cam = &camera.add_component<vc::Camera>();
        aim = &s.create_object("CrossHair", &camera);
        aim->add_component<hero::CrossHair>();
    }
    world.run(1);

    // The rig faced back; after the half turn it faces +Z and the aim point went round with it.
    EXPECT_NEAR(vc::angle_between(rig->transform().rotation(), vc::kIdentity), 0.0f, 0.01f);
    const vc::Transform& c = cam->transform();
    // At 70 units, 0.2 on an axis allows a direction error of about 0.16 degrees, while the
    // distance below is held to 0.01.
    expect_near(aim->transform().position(), c.position() + c.forward() * 70.0f, 0.2f);
    EXPECT_NEAR(vc::distance(aim->transform().position(), c.position()), 70.0f, 0.01f);
    // The checks above follow the camera wherever it points; this one ties the direction to the
    // world, so the camera must look along +Z after the turn.
    EXPECT_GT(aim->transform().position().z, c.position().z + 69.0f);

    // resetpos_crosshair places it again and does not turn anything.
    aim->transform().set_position(vc::Vec3{0.0f});
    aim->get_component<hero::CrossHair>()->resetpos_crosshair();
    expect_near(aim->transform().position(), c.position() + c.forward() * 70.0f, 0.2f);
    // A second half turn would show here as an angle of 180.
    EXPECT_NEAR(vc::angle_between(rig->transform().rotation(), vc::kIdentity), 0.0f, 0.01f);
}

class ShakeTest : public ::testing::Test {
protected:
    ShakeTest() {
        camera = &world.scene().create_object("Camera");
        // Set before the component is added and the first frame runs, so any position the
        // component reads at its start is the rest position.
        camera->transform().set_local_position(rest);
        shake = &camera->add_component<hero::camera_shake_effect_action>();
        world.run(1);
    }
    vctest::World world;
    vc::GameObject* camera = nullptr;
    hero::camera_shake_effect_action* shake = nullptr;
    // Declared last, yet ready in the constructor's body, because member initialisers run before
    // it. It is not zero, so a shake that put the camera back at the origin would fail.
    const vc::Vec3 rest{0.0f, 0.3f, -3.5f};
};

TEST_F(ShakeTest, jitters_within_its_ranges_then_restores_the_rest_position) {
    struct Case {
        const char* name;
        bool melee;
        // Each pair is the smallest and largest offset on that axis. The two cases' ranges do not
        // overlap, so mixing up the two shakes fails on both axes.
        vc::Vec2 x, y;
    };
    const Case cases[] = {{"shot", false, {0.01f, 0.02f}, {0.008f, 0.015f}},
                          {"heavy melee", true, {0.03f, 0.038f}, {0.03f, 0.06f}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        shake->start_routine(k.melee ? shake->shake_melee(0.1f) : shake->shake(0.1f));
        for (int frame = 0; frame < 5; ++frame) {
            // On the first pass no frame has run since start_routine, so the first offset must be
            // applied at the start itself. The smallest offsets are above zero, so a camera still
            // at rest fails too.
            const vc::Vec3 d = camera->transform().local_position() - rest;
            EXPECT_GE(d.x, k.x.x);
            EXPECT_LE(d.x, k.x.y);
            EXPECT_GE(d.y, k.y.x);
            EXPECT_LE(d.y, k.y.y);
            EXPECT_FLOAT_EQ(d.z, 0.0f);
            world.run(1);
        }
        // With the 5 frames of the loop this makes 9, by which time the 0.1 second shake must be
        // over. The next case reuses the component and needs it back at rest.
        world.run(4);
        EXPECT_EQ(camera->transform().local_position(), rest);
        EXPECT_FALSE(shake->shaking());
    }
}

TEST_F(ShakeTest, overlapping_shakes_end_at_the_rest_position_not_at_a_shaken_one) {
    shake->start_routine(shake->shake(0.1f));
    world.run(2);
    shake->start_routine(shake->shake(0.1f));  // starts while the camera is displaced
    world.run(3);
    // Five frames after the first shake began and three after the second, the camera must still be
    // displaced; otherwise the final check would say nothing about overlap.
    EXPECT_NE(camera->transform().local_position(), rest);
    world.run(10);
    // If the second shake took its starting position for the rest position, the camera would end
    // off by the first shake's offset, at least 0.01 on x.
    EXPECT_EQ(camera->transform().local_position(), rest);
}

TEST_F(ShakeTest, switching_the_camera_off_mid_shake_leaves_it_at_rest) {
    shake->start_routine(shake->shake_melee(0.5f));
    world.run(2);
    camera->set_active(false);
    // No frame runs after the switch, so set_active(false) itself must bring the camera back.
    EXPECT_EQ(camera->transform().local_position(), rest);
    camera->set_active(true);
    // A new shake after switching on again must also end at rest, so the interrupted one may leave
    // nothing behind that disturbs it.
    shake->start_routine(shake->shake(0.05f));
    world.run(6);
    EXPECT_EQ(camera->transform().local_position(), rest);
}

TEST(SceneHelpers, spin_face_follow_and_copy_the_heros_rotation) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject *spinner, *facer, *target, *holder, *child, *copier;
    {
        vc::Scene::BuildScope build(s);
        vc::GameObject& player = s.create_object("Player");
        player.set_tag("Player");
        player.transform().set_rotation(vc::euler_degrees(0.0f, 37.0f, 0.0f));
        spinner = &s.create_object("Spinner");
        spinner->add_component<hero::rotation_script>();
        target = &s.create_object("Target");
        target->transform().set_position(vc::Vec3{10.0f, 0.0f, 0.0f});
        facer = &s.create_object("Facer");
        facer->add_component<hero::target_test_rotation>().target.reset(target);
        holder = &s.create_object("Holder");
        child = &s.create_object("Body", holder);
        holder->add_component<hero::follow_child>();
        copier = &s.create_object("Copier");
        copier->add_component<hero::rotation_test_script>();
    }
    // Checked before any frame runs: the copier must have taken the hero's 37 degrees by the time
    // the build scope has closed.
    EXPECT_NEAR(vc::angle_between(copier->transform().rotation(), vc::euler_degrees(0.0f, 37.0f, 0.0f)), 0.0f, 0.01f);

    world.run(10);
    // 5 degrees over 10 frames is half a degree a frame.
    EXPECT_NEAR(spinner->transform().euler_angles().y, 5.0f, 1e-3f);
    expect_near(facer->transform().forward(), vc::kRight);

    // The child drifts (as a loose body would); the holder catches up after the frame's logic.
    child->transform().set_position(vc::Vec3{4.0f, 1.0f, -2.0f});
    world.run(1);
    expect_near(holder->transform().position(), vc::Vec3{4.0f, 1.0f, -2.0f});
    // Moving the holder must not drag the child along. If the child kept its local offset of (4,
    // 1, -2) while the holder moved there, it would land at (8, 2, -4).
    expect_near(child->transform().position(), vc::Vec3{4.0f, 1.0f, -2.0f});
}

TEST(SceneHelpers, gun_point_hands_over_to_the_next_points_when_the_hero_walks_in) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject *point, *next, *next_ins, *stranger, *hero;
    {
        vc::Scene::BuildScope build(s);
        point = &s.create_object("GunPoint");
        point->transform().set_position(vc::Vec3{0.0f, 0.0f, 5.0f});
        auto& volume = point->add_component<vc::BoxCollider>();
        // Centred on z = 5, the box spans z from 4 to 6 and x from -1 to 1, so a body sent along
        // +z from the origin passes through it.
        volume.set_size(vc::Vec3{2.0f});
        volume.set_is_trigger(true);
        auto& gp = point->add_component<hero::gunPoint>();
        next = &s.create_object("LastPoint");
        next->set_active(false);
        next_ins = &s.create_object("LastPointIns");
        next_ins->set_active(false);
        gp.lastpoint.reset(next);
        gp.lastpointins.reset(next_ins);
        // Both bodies get the same collider and settings, so the tag is what sets the stranger
        // apart from the hero once each has flown the same path.
        auto make_body = [&](const char* name, const char* tag, float x) {
            vc::GameObject& o = s.create_object(name);
            o.set_tag(tag);
            o.transform().set_position(vc::Vec3{x, 0.0f, 0.0f});
            o.add_component<vc::SphereCollider>().set_radius(0.3f);
            auto& body = o.add_component<vc::Rigidbody>();
            // Without gravity a body keeps its height and flies straight into the volume; there is
            // no floor in this scene.
            body.set_use_gravity(false);
            return &o;
        };
        stranger = make_body("Stranger", "Untagged", 0.0f);
        // Waits at x = 30, well outside the volume, so it cannot set off the point during the
        // stranger's pass.
        hero = make_body("Hero", "Player", 30.0f);
    }
    world.run(1);
    stranger->get_component<vc::Rigidbody>()->set_velocity(vc::Vec3{0.0f, 0.0f, 10.0f});
    world.run(60);
    EXPECT_TRUE(point->active_self());  // only the hero counts
    EXPECT_FALSE(next->active_self());

    // Puts the hero where the stranger started and gives it the same speed and frame count, so the
    // different outcome comes from who walks in.
    hero->transform().set_position(vc::Vec3{0.0f, 0.0f, 0.0f});
    hero->get_component<vc::Rigidbody>()->set_velocity(vc::Vec3{0.0f, 0.0f, 10.0f});
    world.run(60);
    EXPECT_FALSE(point->active_self());
    EXPECT_TRUE(next->active_self());
    EXPECT_TRUE(next_ins->active_self());
}

}  // namespace
