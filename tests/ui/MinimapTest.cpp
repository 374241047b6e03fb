// Minimap markers: held over their home, pulled in to the radius from (hero x, -20, hero z).
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/TestSupport.h"
#include "ui/Clamped_inside_minimap.h"

namespace {

using vc::Vec3;

// A scene with the hero under a root, a target at `target_at` and the marker as the target's
// child. The hero starts at the origin, which puts the clamp centre at (0, -20, 0), so the target
// position alone decides whether the home lies within the radius of 50.
struct Map : vctest::World {
    explicit Map(Vec3 target_at)
        : World("map", [target_at](vc::Scene& s) {
              vc::GameObject& rig = s.create_object("HeroRoot");
              s.create_object("Hero", &rig);
              vc::GameObject& target = s.create_object("Target");
              target.transform().set_position(target_at);
              vc::GameObject& marker = s.create_object("Marker", &target);
              // The extra 3 in x tells two possible homes apart: with the target at x 10 the
              // marker starts at 13, yet it is expected at 10.
              marker.transform().set_position(target_at + Vec3(3.0f, 20.0f, 0.0f));
              auto& c = marker.add_component<ui::Clamped_inside_minimap>();
              c.player = &s.find("Hero")->transform();
              c.MinimapSize = 50.0f;
          }) {}
    Vec3 marker() { return scene().find("Marker")->transform().position(); }
};

TEST(Minimap, a_marker_inside_the_radius_stays_at_its_home) {
    Map m(Vec3(10.0f, 0.0f, 20.0f));  // 3D distance to (0, -20, 0): about 46
    m.run(3);
    EXPECT_EQ(m.marker(), Vec3(10.0f, 20.0f, 20.0f)) << "over the target's ground spot, at its own height";
}

TEST(Minimap, a_far_marker_is_pulled_in_to_the_radius_towards_its_home) {
    Map m(Vec3(150.0f, 0.0f, 0.0f));
    const Vec3 centre(0.0f, -20.0f, 0.0f);
    const Vec3 home(150.0f, 20.0f, 0.0f);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        m.run(1);
        // The home is about 155 from the centre. Checking after every frame shows that the clamp
        // does not drift by working from its own last result.
        EXPECT_NEAR(glm::length(m.marker() - centre), 50.0f, 1e-3f);
        const Vec3 dir = glm::normalize(home - centre);
        EXPECT_NEAR(glm::length(glm::normalize(m.marker() - centre) - dir), 0.0f, 1e-5f);
    }
    // The hero walks up to it: it is let go at its home, at the height it started with.
    m.scene().find("HeroRoot")->transform().set_position(Vec3(140.0f, 0.0f, 0.0f));
    // From the new centre (140, -20, 0) the home is about 41 away, inside the radius.
    m.run(1);
    EXPECT_NEAR(glm::length(m.marker() - home), 0.0f, 1e-4f);
}

TEST(Minimap, the_home_is_where_the_parent_stood_at_start_up) {
    Map m(Vec3(10.0f, 0.0f, 20.0f));
    m.run(1);
    // The marker is the target's child, so this move would carry it along if the component did not
    // put it back.
    m.scene().find("Target")->transform().set_position(Vec3(-30.0f, 0.0f, 5.0f));
    m.run(2);
    EXPECT_EQ(m.marker(), Vec3(10.0f, 20.0f, 20.0f));
}

}  // namespace
