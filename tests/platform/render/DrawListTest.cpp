// The renderer's collect-and-cull pass: what a view draws, each character once, fewer segments
// far away, batches for instanced draws, and the blob shadows.
#include <gtest/gtest.h>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BodyLook.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/TestSupport.h"

namespace {

struct DrawListFixture : ::testing::Test {
    vctest::World world;
    vc::Camera& camera = add_camera();
    vc::DrawList list;

    vc::Camera& add_camera() {
        vc::GameObject& o = world.scene().create_object("camera");
        o.transform().set_position({0, 1, -10});  // looking along +Z at the origin
        auto& c = o.add_component<vc::Camera>();
        c.far_clip_plane = 200.0f;
        return c;
    }
    vc::MeshRenderer& mesh(const char* name, vc::MeshKind kind, vc::Vec3 at, const std::string& texture = "",
                           vc::GameObject* parent = nullptr) {
        vc::GameObject& o = world.scene().create_object(name, parent);
        o.transform().set_position(at);
        auto& m = o.add_component<vc::MeshRenderer>(kind);
        m.material.main_texture = texture;
        return m;
    }
    void collect() { list.collect(world.scene(), vc::RenderView::of(camera)); }
    std::size_t drawn() const { return list.opaque.size() + list.transparent.size(); }
};

TEST_F(DrawListFixture, LeavesOutWhatIsBehindOutsideOrBeyondTheDrawDistance) {
    struct Case {
        vc::Vec3 at;
        float draw_distance;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 1, 0}, 0.0f, true},       // ahead
        {{0, 1, -30}, 0.0f, false},    // behind the camera
        {{80, 1, 5}, 0.0f, false},     // far off to the side
        {{0, 1, 250}, 0.0f, false},    // beyond the far clip
        {{0, 1, 150}, 0.0f, true},     // inside the far clip
        {{0, 1, 150}, 100.0f, false},  // beyond the scene's draw distance
        {{0, 1, 80}, 100.0f, true},
    };
    vc::MeshRenderer& box = mesh("box", vc::MeshKind::Box, {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.z << " at draw distance " << c.draw_distance);
        box.transform().set_position(c.at);
        world.scene().system<vc::RenderSystem>().draw_distance = c.draw_distance;
        collect();
        EXPECT_EQ(drawn(), c.drawn ? 1u : 0u);
        EXPECT_EQ(list.culled, c.drawn ? 0 : 1);
    }
}

TEST_F(DrawListFixture, EachCharacterIsDrawnOnce) {
    // Dressed by a stand-in body: a skinned body in the stand-in's material, the stand-in not drawn.
    vc::GameObject& hero = world.scene().create_object("hero");
    vc::MeshRenderer& body = mesh("Body", vc::MeshKind::Capsule, {0, 0.9f, 0}, "suit", &hero);
    hero.add_component<vc::HumanoidRig>().build_bones();
    collect();
    EXPECT_TRUE(list.opaque.empty());
    ASSERT_EQ(list.bodies.size(), 1u);
    EXPECT_EQ(list.bodies[0].material, &body.material);
    EXPECT_EQ(list.bodies[0].look, nullptr);

    // Built of limb meshes on its bones: only those are drawn, no body over them.
    vc::GameObject& walker = world.scene().create_object("walker");
    walker.transform().set_position({2, 0, 0});
    vc::HumanoidRig& rig = walker.add_component<vc::HumanoidRig>();
    rig.build_bones();
    mesh("HipsLook", vc::MeshKind::Box, {2, 0.95f, 0}, "", &rig.get_bone_transform(vc::HumanBone::Hips)->game_object());
    mesh("HeadLook", vc::MeshKind::Sphere, {2, 1.7f, 0}, "",
         &rig.get_bone_transform(vc::HumanBone::Head)->game_object());
    collect();
    EXPECT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.bodies.size(), 1u);

    // Neither, but a look: a body in that look, so a character under construction still shows.
    vc::GameObject& bare_object = world.scene().create_object("bare");
    vc::HumanoidRig& bare = bare_object.add_component<vc::HumanoidRig>();
    const vc::BodyLook& look = bare_object.add_component<vc::BodyLook>();
    bare.build_bones();
    collect();
    EXPECT_EQ(list.opaque.size(), 2u);
    ASSERT_EQ(list.bodies.size(), 2u);
    EXPECT_TRUE(list.bodies[0].look == &look || list.bodies[1].look == &look);

    // A gun in the hand is not a body; a hidden body hides its character.
    mesh("gun", vc::MeshKind::Box, {0, 1, 0}, "", &bare.get_bone_transform(vc::HumanBone::RightHand)->game_object());
    body.set_enabled(false);
    collect();
    EXPECT_EQ(list.opaque.size(), 3u);
    ASSERT_EQ(list.bodies.size(), 1u);
    EXPECT_EQ(list.bodies[0].look, &look);
}

TEST_F(DrawListFixture, BodiesFollowTheirBonesAndCoarsenFarAway) {
    vc::GameObject& o = world.scene().create_object("person");
    vc::HumanoidRig& rig = o.add_component<vc::HumanoidRig>();
    rig.height = 1.9f;
    rig.build_bones();
    o.add_component<vc::BodyLook>();
    for (float z : {-7.0f, 60.0f}) {
        SCOPED_TRACE(z);
        o.transform().set_position({0.5f, 0, z});
        collect();
        ASSERT_EQ(list.bodies.size(), 1u);
        const vc::BodyItem& item = list.bodies[0];
        EXPECT_EQ(item.detail, z > 30.0f ? 1 : 0);
        // At rest, each bone's matrix takes its own rest place to where the bone is now.
        const auto& rest = list.layout(item.layout);
        for (std::size_t i = 0; i < vc::kHumanBoneCount; ++i) {
            const vc::Vec3 now = rig.get_bone_transform(static_cast<vc::HumanBone>(i))->position();
            const vc::Vec3 moved = vc::Vec3(item.bones[i] * vc::Vec4(rest[i], 1.0f));
            EXPECT_NEAR(glm::distance(moved, now), 0.0f, 1e-4f) << i;
        }
    }
}

TEST_F(DrawListFixture, RoundSolidsGetFewerSegmentsFarAwayAndFlatOnesNeedNone) {
    vc::MeshRenderer& ball = mesh("ball", vc::MeshKind::Sphere, {0, 1, 0});
    vc::MeshRenderer& box = mesh("box", vc::MeshKind::Box, {0, 1, 0});
    int last = -1;
    for (float z : {-8.0f, 10.0f, 60.0f, 150.0f}) {
        SCOPED_TRACE(z);
        ball.transform().set_position({0, 1, z});
        box.transform().set_position({1, 1, z});
        collect();
        ASSERT_EQ(list.opaque.size(), 2u);
        for (const vc::DrawItem& d : list.opaque) {
            if (d.mesh == vc::MeshKind::Box) {
                EXPECT_EQ(d.lod, 0);
                continue;
            }
            EXPECT_GE(static_cast<int>(d.lod), last);
            last = d.lod;
        }
    }
    EXPECT_EQ(last, static_cast<int>(vc::kMeshLodSegments.size()) - 1);
    // A big ball far away still shows its size on screen.
    ball.transform().set_local_scale(vc::Vec3(40.0f));
    collect();
    for (const vc::DrawItem& d : list.opaque) EXPECT_EQ(d.lod, 0);
}

TEST_F(DrawListFixture, MipmapsOnlyWhereATextureShowsSmallerThanATexelAPixel) {
    struct Case {
        float z;
        const char* texture;
        float repeats;
        bool mipmaps;
    };
    const Case cases[] = {
        {0.0f, "bricks", 1.0f, false},  // 64 texels over 2 m, 10 m away: magnified
        {80.0f, "bricks", 1.0f, true},  // far away: several texels a pixel
        {0.0f, "bricks", 20.0f, true},  // near but densely repeated
        {80.0f, "", 1.0f, false},       // plain colour has nothing to filter
    };
    vc::MeshRenderer& box = mesh("box", vc::MeshKind::Box, {0, 1, 0});
    box.transform().set_local_scale(vc::Vec3(2.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texture << " at " << c.z << " repeated " << c.repeats);
        box.transform().set_position({0, 1, c.z});
        box.material.main_texture = c.texture;
        box.material.texture_scale = vc::Vec2(c.repeats);
        collect();
        ASSERT_EQ(list.opaque.size(), 1u);
        EXPECT_EQ(list.opaque[0].mipmaps, c.mipmaps);
    }
}

TEST_F(DrawListFixture, BatchesShareMeshAndTextureAndRunNearToFar) {
    mesh("far brick", vc::MeshKind::Box, {0, 0, 40}, "brick");
    mesh("near brick", vc::MeshKind::Box, {0, 0, 5}, "brick");
    mesh("grass", vc::MeshKind::Box, {2, 0, 20}, "grass");
    mesh("ball", vc::MeshKind::Sphere, {-2, 0, 30}, "brick");
    vc::MeshRenderer& mirrored = mesh("mirrored", vc::MeshKind::Box, {0, 0, 10}, "brick");
    mirrored.transform().set_local_scale({-1, 1, 1});
    vc::MeshRenderer& glass = mesh("glass", vc::MeshKind::Box, {0, 0, 8}, "brick");
    glass.material.color.a = 0.5f;
    vc::MeshRenderer& far_glass = mesh("far glass", vc::MeshKind::Box, {0, 0, 30}, "brick");
    far_glass.material.color.a = 0.5f;
    collect();

    ASSERT_EQ(list.opaque.size(), 5u);
    ASSERT_EQ(list.opaque_batches.size(), 4u);  // bricks, mirrored brick, grass, ball
    std::size_t next = 0;
    float previous_batch = -1.0f;
    for (const vc::DrawBatch& b : list.opaque_batches) {
        EXPECT_EQ(b.first, next);
        next += b.count;
        const vc::DrawItem& first = list.opaque[b.first];
        EXPECT_GE(first.depth, previous_batch) << "batches run near to far";
        previous_batch = first.depth;
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_TRUE(vc::same_batch(first, list.opaque[i]));
            if (i > b.first) {
                EXPECT_GE(list.opaque[i].depth, list.opaque[i - 1].depth);
            }
        }
    }
    EXPECT_EQ(next, list.opaque.size());
    EXPECT_EQ(list.opaque_batches.front().count, 2u);  // the two plain bricks, near first
    EXPECT_TRUE(list.opaque[1].mirrored || list.opaque[2].mirrored || list.opaque[3].mirrored);
    // See-through ones far to near, over what is behind them.
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_GT(list.transparent[0].depth, list.transparent[1].depth);
}

TEST_F(DrawListFixture, ShadowsLieUnderTheBodyNeverBelowThePivotAndAreCulled) {
    vc::GameObject& person = world.scene().create_object("person");
    person.transform().set_position({1, 2, 5});
    vc::HumanoidRig& rig = person.add_component<vc::HumanoidRig>();
    rig.build_bones();
    vc::BlobShadow& shadow = person.add_component<vc::BlobShadow>(0.45f);
    collect();
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_NEAR(list.shadows[0].centre.x, rig.bone_position(vc::HumanBone::Hips).x, 1e-4f);
    EXPECT_NEAR(list.shadows[0].radius, 0.45f, 1e-6f);
    EXPECT_GE(list.shadows[0].centre.y, 2.0f);  // the feet stand at the pivot
    EXPECT_LT(list.shadows[0].centre.y, 2.05f);
    // Limp on the ground beside its pivot: under the body, at the lowest bone.
    rig.get_bone_transform(vc::HumanBone::Hips)->set_position({4, 1.0f, 5});
    collect();
    EXPECT_NEAR(list.shadows[0].centre.x, 4.0f, 1e-4f);
    EXPECT_GE(list.shadows[0].centre.y, 2.0f);
    // Out of view: no shadow; switched off: none.
    person.transform().set_position({0, 2, -40});
    collect();
    EXPECT_TRUE(list.shadows.empty());
    person.transform().set_position({1, 2, 5});
    shadow.set_enabled(false);
    collect();
    EXPECT_TRUE(list.shadows.empty());
}

TEST_F(DrawListFixture, EffectsOutOfTheViewAreLeftOut) {
    vc::ParticleSettings burst;
    burst.start_speed = 0.5f;
    burst.start_lifetime = 5.0f;
    vc::GameObject& o = world.scene().create_object("smoke");
    vc::ParticleSystem& smoke = o.add_component<vc::ParticleSystem>(burst);
    smoke.play();
    smoke.simulate(0.1f);
    ASSERT_FALSE(smoke.particles().empty());
    struct Case {
        vc::Vec3 at;
        bool drawn;
    };
    // The particles stay where they were born: moving the object moves the next ones only, so
    // each case plays a fresh burst there.
    const Case cases[] = {{{0, 1, 5}, true}, {{0, 1, -30}, false}, {{0, 1, 400}, false}, {{60, 1, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        o.transform().set_position(c.at);
        smoke.clear();
        smoke.play();
        smoke.simulate(0.1f);
        collect();
        EXPECT_EQ(list.particles.size(), c.drawn ? 1u : 0u);
    }
}

}  // namespace
