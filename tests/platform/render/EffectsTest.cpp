// Particles, lines, textures and meshes: the engine-side parts the renderer draws.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestSupport.h"

namespace {

// A short falling burst (like blood) and a slow rising stream (like smoke).
vc::ParticleSettings burst() {
    // Positive gravity pulls down here. Emission ends at 0.1 s and a particle lives 0.6 s, so
    // about 0.7 s after the start nothing should be left; the fade-out test relies on that.
    vc::ParticleSettings s;
    s.duration = 0.1f;
    s.burst = 24;
    s.start_speed = 3.0f;
    s.spread_angle = 70.0f;
    s.start_lifetime = 0.6f;
    s.gravity = 9.8f;
    return s;
}

vc::ParticleSettings stream() {
    vc::ParticleSettings s;
    s.duration = 2.0f;
    s.burst = 2;
    s.emission_rate = 12.0f;
    s.start_speed = 0.8f;
    s.spread_angle = 25.0f;
    s.start_lifetime = 2.5f;
    // The sign is the opposite of the burst's, so these particles drift upwards.
    s.gravity = -0.4f;
    return s;
}

vc::ParticleSystem& add_effect(vc::Scene& s, const vc::ParticleSettings& settings, const char* name = "fx") {
    vc::GameObject& o = s.create_object(name);
    return o.add_component<vc::ParticleSystem>(settings);
}

// Returns copies, so a snapshot taken before more steps can be compared with the particles
// afterwards.
std::vector<vc::Vec3> positions(const vc::ParticleSystem& p) {
    std::vector<vc::Vec3> out;
    for (const auto& q : p.particles()) out.push_back(q.position);
    return out;
}

TEST(Particles, SimulateTheSameWayEveryRun) {
    // Each run gets a fresh world with the same creation order. The extra effect made first shows
    // that a second emitter in the scene does not upset the repeat.
    std::vector<vc::Vec3> runs[2];
    for (auto& r : runs) {
        vctest::World w;
        add_effect(w.scene(), stream(), "a");
        vc::ParticleSystem& p = add_effect(w.scene(), burst(), "b");
        w.run(10);
        r = positions(p);
    }
    // Two empty runs would compare equal and prove nothing. The comparison below is exact, with no
    // tolerance for drift.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(Particles, BurstsFadeAndStopWhileLoopsKeepEmitting) {
    vctest::World w;
    vc::ParticleSystem& blood = add_effect(w.scene(), burst());
    vc::ParticleSystem& smoke = add_effect(w.scene(), stream());
    smoke.loop = true;
    w.run(1);
    EXPECT_TRUE(blood.is_playing());
    // Guards the front() calls that follow, which need at least one particle.
    EXPECT_FALSE(blood.particles().empty());
    // Blood falls.
    const float y0 = blood.particles().front().position.y;
    w.run(10);
    EXPECT_LT(blood.particles().front().position.y, y0 - 0.05f);
    // The steps run so far have to cover emission and the last particle's lifetime. is_playing and
    // is_alive are checked apart, because particles can outlast their emitter.
    w.run(120);
    EXPECT_FALSE(blood.is_playing());
    EXPECT_FALSE(blood.is_alive());
    EXPECT_TRUE(smoke.is_playing());
    EXPECT_FALSE(smoke.particles().empty());
    // The smoke still held particles a line ago, so is_alive turning false at once means
    // stop(true) does not wait for them to fade.
    smoke.stop(true);
    EXPECT_FALSE(smoke.is_alive());
}

TEST(Particles, FreezeWithGameTimeAndReplayWhenAPooledEffectIsShownAgain) {
    vctest::World w;
    vc::ParticleSystem& flash = add_effect(w.scene(), burst());
    flash.start_lifetime = 1.0f;  // long enough to watch
    w.run(1);
    const auto before = positions(flash);
    ASSERT_FALSE(before.empty());
    // Steps still run at scale zero, but game time stands still, so the positions must match
    // exactly.
    w.engine->time().set_time_scale(0.0f);
    w.run(5);
    EXPECT_EQ(positions(flash), before);
    w.engine->time().set_time_scale(1.0f);
    // A pool hides the effect and shows it again: it plays afresh from its emitter.
    flash.game_object().set_active(false);
    // No step runs between hiding and this check: hiding itself has to drop the particles.
    EXPECT_TRUE(flash.particles().empty());
    // Moved while hidden, so particles of the replay must be born at x = 5; any left from the
    // first showing would lie near the old place.
    flash.game_object().transform().set_position({5, 0, 0});
    flash.game_object().set_active(true);
    EXPECT_TRUE(flash.is_playing());
    // Showing the effect must emit at once, without a step. The new particles have not travelled
    // yet, hence the tight tolerance below.
    ASSERT_FALSE(flash.particles().empty());
    EXPECT_NEAR(flash.particles().front().position.x, 5.0f, 1e-4f);
    // Effects under an object are found among its children.
    vc::GameObject& gun = w.scene().create_object("gun");
    // add_effect creates a root object, so the effect is hung under the gun afterwards.
    add_effect(w.scene(), burst()).game_object().transform().set_parent(&gun.transform());
    EXPECT_EQ(gun.get_components_in_children<vc::ParticleSystem>().size(), 1u);
}

TEST(Lines, PointsInLocalSpaceFollowTheObjectAndBadIndicesAreIgnored) {
    vctest::World w;
    vc::GameObject& o = w.scene().create_object("web");
    auto& line = o.add_component<vc::LineRenderer>();
    // The count comes first because it fixes the valid indices, here 0 to 2. Setting a point does
    // not grow the line.
    line.set_position_count(3);
    line.set_position(0, {0, 0, 0});
    line.set_position(1, {0, 0, 3});
    line.set_position(2, {4, 0, 3});
    line.set_position(7, {100, 0, 0});
    EXPECT_EQ(line.get_position(-1), vc::Vec3(0.0f));
    // 3 along z plus 4 along x. Had index 7 been stored, the jump to x = 100 would show up here.
    EXPECT_FLOAT_EQ(line.length(), 7.0f);
    line.use_world_space = false;
    o.transform().set_position({1, 2, 3});
    // Point 1 is (0, 0, 3) locally; adding the object's (1, 2, 3) gives (1, 2, 6).
    EXPECT_EQ(line.world_positions()[1], vc::Vec3(1, 2, 6));
    EXPECT_EQ(w.scene().system<vc::RenderSystem>().lines().size(), 1u);
    // The system's list has to follow the enabled flag immediately, as no step runs before the
    // next check.
    line.set_enabled(false);
    EXPECT_TRUE(w.scene().system<vc::RenderSystem>().lines().empty());
}

TEST(Textures, NamedTexturesAreStableAndDistinctAndCanBeReplaced) {
    vc::TextureLibrary lib;
    const vc::TextureImage& a = lib.get("Suit_red");
    ASSERT_EQ(a.width, 64);
    ASSERT_EQ(a.rgba.size(), 64u * 64u * 4u);
    vc::TextureLibrary other;
    // A second library shares no cache with the first, so equal pixels must come from the name
    // alone.
    EXPECT_EQ(other.get("Suit_red").rgba, a.rgba) << "the same name must give the same picture";
    EXPECT_NE(lib.get("Suit_blue").rgba, a.rgba);
    // Copied before define, since the reference taken earlier may show the replaced image.
    const auto v1 = lib.get("Suit_red").version;
    lib.define("Suit_red", vc::TexturePattern::Solid, {0, 1, 0, 1}, {0, 1, 0, 1}, 8);
    const vc::TextureImage& green = lib.get("Suit_red");
    EXPECT_NE(green.version, v1) << "the renderer re-uploads by version";
    // Both colours passed to define are the same green, and (3, 3) lies inside the 8 by 8 image.
    EXPECT_NEAR(green.pixel(3, 3).g, 1.0f, 1e-6f);
    EXPECT_NEAR(green.pixel(3, 3).r, 0.0f, 1e-6f);
}

TEST(Meshes, GeometryMatchesTheUnitBoundsAndFacesOutwards) {
    for (vc::MeshKind k : {vc::MeshKind::Box, vc::MeshKind::Sphere, vc::MeshKind::Capsule, vc::MeshKind::Cylinder,
                           vc::MeshKind::Plane}) {
        SCOPED_TRACE(static_cast<int>(k));
        const vc::MeshData m = vc::build_mesh(k, 16);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starts at the first vertex, not at zero, which would wrongly pull the origin into the
        // box.
        vc::Bounds b{m.vertices[0].position, m.vertices[0].position};
        for (const auto& v : m.vertices) b.encapsulate(v.position);
        const vc::Bounds expect = vc::unit_mesh_bounds(k);
        EXPECT_LT(vc::distance(b.min, expect.min), 1e-4f);
        EXPECT_LT(vc::distance(b.max, expect.max), 1e-4f);
        // Every triangle winds counter-clockwise around its outward normal (the renderer culls on it).
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& p0 = m.vertices[m.indices[i]];
            const auto& p1 = m.vertices[m.indices[i + 1]];
            const auto& p2 = m.vertices[m.indices[i + 2]];
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area, so a collapsed triangle gives almost
            // zero and has no direction to test.
            const vc::Vec3 n = vc::cross(p1.position - p0.position, p2.position - p0.position);
            if (glm::length(n) < 1e-9f) continue;  // poles of the sphere
            // The sum of the corner normals points the same way as their average; only the sign
            // matters, so it is not normalised.
            ASSERT_GT(vc::dot(n, p0.normal + p1.normal + p2.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(Meshes, WorldBoundsFollowTransformAndOffset) {
    vctest::World w;
    vc::GameObject& o = w.scene().create_object("crate");
    auto& mr = o.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
    o.transform().set_position({10, 0, 0});
    o.transform().set_local_scale({2, 4, 2});
    o.transform().set_euler_angles({0, 45, 0});
    // The offset is in unscaled mesh units: the unit box spans y -0.5 to 0.5, the offset makes
    // that 0 to 1, and the scale of 4 makes it 0 to 4.
    mr.offset = {0, 0.5f, 0};  // pivot at the bottom face
    const vc::Bounds b = mr.world_bounds();
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 4.0f, 1e-4f);
    // A 2 by 2 footprint turned 45 degrees is as wide as its diagonal, about 2.83. The centre
    // stays at x = 10 because both offset and turn keep to the y axis.
    EXPECT_NEAR(b.max.x - b.min.x, 2.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(b.center().x, 10.0f, 1e-4f);
}

}  // namespace
