// The city characters' drawn bodies: each person dressed differently, and the drawn body where
// the hit volumes and the ragdoll are, whatever the person's height.
#include <gtest/gtest.h>

#include "CombatTestWorld.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BodyLook.h"
#include "platform/render/BodyMesh.h"

using combattest::Character;
using combattest::CombatWorld;

TEST(CharacterBody, people_of_one_kind_differ_and_their_heads_are_drawn_round_their_hit_volumes) {
    CombatWorld w;
    std::vector<Character> people;
    for (int i = 0; i < 6; ++i) people.push_back(w.spawn("civilian", {2.0f * static_cast<float>(i), 0.0f, 0.0f}));
    w.world.run(2);
    int differing = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(i);
        auto* look = people[i].object->get_component<vc::BodyLook>();
        ASSERT_NE(look, nullptr);
        const vc::Color& a = look->style.top;
        const vc::Color& b = people[(i + 1) % people.size()].object->get_component<vc::BodyLook>()->style.top;
        if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;

        auto& rig = *people[i].object->get_component<vc::HumanoidRig>();
        float scale = 1.0f;
        const auto rest = vc::body_rest_places(rig, scale);
        std::array<vc::Mat4, vc::kHumanBoneCount> bones;
        vc::body_skin_matrices(rig, rest, scale, bones);
        // The drawn head's centre (see the body mesh) against the skull's hit sphere.
        const auto head = static_cast<std::size_t>(vc::HumanBone::Head);
        const vc::Vec3 drawn(bones[head] * vc::Vec4(rest[head] + vc::Vec3(0.0f, 0.1f, 0.01f), 1.0f));
        vc::Transform* skull_bone = rig.get_bone_transform(vc::HumanBone::Head);
        auto* skull = skull_bone->game_object().get_component<vc::SphereCollider>();
        ASSERT_NE(skull, nullptr);
        const vc::Vec3 hit = skull_bone->position() + skull_bone->rotation() * skull->center();
        EXPECT_LT(glm::distance(drawn, hit), 0.02f);
        EXPECT_NEAR(skull->radius(), 0.12f * scale, 1e-4f);
        lowest = std::min(lowest, scale);
        highest = std::max(highest, scale);
    }
    EXPECT_GE(differing, 4);
    EXPECT_GT(highest - lowest, 0.01f);  // not all of one height
}
