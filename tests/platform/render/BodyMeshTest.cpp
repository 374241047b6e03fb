// The skinned body's mesh: it stands on the ground under its head, every vertex follows real
// bones, the coarse mesh is lighter than the fine one, and each optional piece is there to show.
#include <gtest/gtest.h>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/render/BodyMesh.h"
#include "support/TestSupport.h"

namespace {

TEST(BodyMesh, stands_on_its_feet_follows_real_bones_and_has_every_piece) {
    vctest::World world;
    for (float height : {1.6f, 1.8f, 2.0f}) {
        SCOPED_TRACE(height);
        vc::GameObject& person = world.scene().create_object("person");
        vc::HumanoidRig* made = nullptr;
        {
            vc::Scene::BuildScope scope(world.scene());
            made = &person.add_component<vc::HumanoidRig>();
            made->height = height;
        }
        vc::HumanoidRig& rig = *made;
        rig.build_bones();
        float scale = 0.0f;
        const auto rest = vc::body_rest_places(rig, scale);
        EXPECT_NEAR(rest[static_cast<std::size_t>(vc::HumanBone::Head)].y, vc::kBodyReferenceHeight, 1e-4f);
        std::size_t triangles[2] = {0, 0};
        for (int detail = 0; detail < 2; ++detail) {
            const vc::BodyMeshData m = vc::build_body_mesh(rest, detail);
            triangles[detail] = m.indices.size() / 3;
            float low = 1e9f, high = -1e9f;
            std::uint8_t pieces = 0;
            for (const vc::BodyVertex& v : m.vertices) {
                ASSERT_LT(v.bone0, vc::kHumanBoneCount);
                ASSERT_LT(v.bone1, vc::kHumanBoneCount);
                ASSERT_GE(v.weight0, 0.0f);
                ASSERT_LE(v.weight0, 1.0f);
                pieces |= v.piece;
                if (v.piece != vc::kPieceAlways) continue;
                low = std::min(low, v.position.y);
                high = std::max(high, v.position.y);
            }
            // Soles on the ground (the skeleton's frame has it at 0), the crown a head above the head bone.
            EXPECT_NEAR(low * scale, 0.0f, 0.02f);
            EXPECT_GT(high, vc::kBodyReferenceHeight + 0.15f);
            EXPECT_LT(high, vc::kBodyReferenceHeight + 0.3f);
            EXPECT_EQ(pieces, vc::kPieceShortHair | vc::kPieceLongHair | vc::kPieceCap | vc::kPieceHelmet);
            for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        }
        EXPECT_LT(triangles[1] * 2, triangles[0] + triangles[0] / 2);
    }
}

}  // namespace
