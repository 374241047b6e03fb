#include <gtest/gtest.h>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/HumanoidFigure.h"
#include "support/TestSupport.h"

namespace {

struct FigureFixture : ::testing::Test {
    vctest::World world;
    vc::GameObject& person = world.scene().create_object("person");
    vc::HumanoidRig& rig = person.add_component<vc::HumanoidRig>();
    void SetUp() override { rig.build_bones(); }

    // Where the figure's solids reach, from the corners of their unit meshes.
    vc::Bounds reach() {
        vc::Bounds all{vc::Vec3(1e9f), vc::Vec3(-1e9f)};
        for (const vc::FigurePart& p : vc::humanoid_figure(rig)) {
            const vc::Bounds b = vc::transform_bounds(p.model, vc::unit_mesh_bounds(p.mesh));
            all.encapsulate(b.min);
            all.encapsulate(b.max);
        }
        return all;
    }
};

TEST_F(FigureFixture, StandsOnTheGroundAtTheRigsHeightAndFollowsTheBones) {
    const vc::Bounds b = reach();
    EXPECT_NEAR(b.min.y, 0.0f, 0.06f);   // feet on the ground
    EXPECT_NEAR(b.max.y, 1.8f, 0.1f);    // the top of the head at the designer height
    EXPECT_LT(b.max.x - b.min.x, 1.0f);  // arms hang down at rest
    // Moving the character moves every solid; a taller rig makes a taller figure.
    person.transform().set_position({10, 0, 5});
    const vc::Bounds moved = reach();
    EXPECT_NEAR(moved.center().x - b.center().x, 10.0f, 1e-3f);
    EXPECT_NEAR(moved.center().z - b.center().z, 5.0f, 1e-3f);
    // A limp body (bones moved by physics) is drawn where the bones lie.
    rig.get_bone_transform(vc::HumanBone::RightHand)->set_position({10, 0.05f, 8});
    EXPECT_GT(reach().max.z, 7.9f);
    EXPECT_TRUE(vc::humanoid_figure_bounds(rig).contains({10, 0.05f, 8}));
}

TEST_F(FigureFixture, SkinIsTheStandInBodyNotABoneOrAProp) {
    EXPECT_EQ(vc::humanoid_skin(rig), nullptr);
    // A mesh on a bone (a gun in the hand) is not the skin.
    vc::GameObject& gun =
        world.scene().create_object("gun", &rig.get_bone_transform(vc::HumanBone::RightHand)->game_object());
    gun.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
    EXPECT_EQ(vc::humanoid_skin(rig), nullptr);
    vc::GameObject& body = world.scene().create_object("Body", &person);
    auto& capsule = body.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule);
    EXPECT_EQ(vc::humanoid_skin(rig), &capsule);
    auto& own = person.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule);
    EXPECT_EQ(vc::humanoid_skin(rig), &own);
}

}  // namespace
