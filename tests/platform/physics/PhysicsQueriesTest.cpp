/*
 * Asks the physics world questions with known answers: rays, sphere casts, overlaps and the
 * contact points of a body. Expected distances follow from the sizes and places of the shapes, up
 * to the face that is met. Many queries run before the first step or right after a change, so they
 * also check that volumes can be found without stepping. Contact points are different: they come
 * from the last step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace vc;
using vctest::PhysicsScene;

namespace {

constexpr int kWalls = 8;
constexpr int kGlass = 9;

// Three walls along +Z at z = 5 (layer kWalls), z = 10 (layer kGlass) and z = 15 (a trigger on kWalls).
struct RayScene : PhysicsScene {
    // The walls are 0.5 thick, so seen from the origin their near faces are at 4.75, 9.75 and
    // 14.75, and their far faces at 5.25, 10.25 and 15.25.
    BoxCollider& near_wall = box("near", {0, 0, 5}, {4, 4, 0.5f}, kWalls);
    BoxCollider& glass = box("glass", {0, 0, 10}, {4, 4, 0.5f}, kGlass);
    BoxCollider& far_trigger = box("far", {0, 0, 15}, {4, 4, 0.5f}, kWalls);
    RayScene() { far_trigger.set_is_trigger(true); }
};

TEST(PhysicsRaycast, hits_the_nearest_volume_of_the_masked_layers_only) {
    RayScene s;
    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"all layers", kAllLayers, QueryTriggers::Ignore, "near", 4.75f},
        {"glass only", layer_bit(kGlass), QueryTriggers::Ignore, "glass", 9.75f},
        {"walls skip the trigger", layer_bit(kWalls) & ~layer_bit(kGlass), QueryTriggers::Ignore, "near", 4.75f},
        {"nothing matches", layer_bit(3), QueryTriggers::Ignore, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose. Distances must still come out in world units,
        // 4.75 and not half of that.
        const bool any = s.physics().raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(any, c.expected != nullptr);
        // After a miss there is nothing in the hit worth reading.
        if (!c.expected) continue;
        EXPECT_EQ(hit.game_object->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST(PhysicsRaycast, triggers_are_seen_only_when_asked) {
    RayScene s;
    // One wall goes by switching off its collider, the other by switching off its object. Both
    // must vanish from queries without a step, which leaves only the trigger ahead.
    s.near_wall.set_enabled(false);
    s.glass.game_object().set_active(false);
    RaycastHit hit;
    // Without further arguments a ray passes through triggers, so the same ray needs
    // QueryTriggers::Collide to find the far one.
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    ASSERT_TRUE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &s.far_trigger);
}

TEST(PhysicsRaycast, stops_at_its_length_and_ignores_the_volume_it_starts_in) {
    RayScene s;
    // The wall's face is at 4.75, just between the two lengths.
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_TRUE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, 5.0f));
    RaycastHit hit;
    // The start is the middle of the near wall. Neither that wall nor its far side counts, and the
    // ray goes on to the glass.
    ASSERT_TRUE(s.physics().raycast({0, 0, 5}, {0, 0, 1}, hit));  // from inside the near wall
    EXPECT_EQ(hit.game_object->name(), "glass");
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
}

TEST(PhysicsRaycast, a_ray_from_inside_any_volume_does_not_hit_it) {
    // The ground check of a character starts inside its own capsule.
    for (int kind = 0; kind < 3; ++kind) {
        // Each shape is tried with and without a rigidbody, since both kinds of volume have to be
        // left out when the ray starts inside them.
        for (bool body : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (body ? " on a body" : " static"));
            PhysicsScene s;
            s.box("ground", {0, -0.5f, 0}, {10, 1, 10});
            GameObject& o = s.object("self", {0, 0, 0});
            if (kind == 0) o.add_component<BoxCollider>().set_size({0.6f, 1.8f, 0.6f});
            if (kind == 1) o.add_component<SphereCollider>().set_radius(0.9f);
            if (kind == 2) o.add_component<CapsuleCollider>().set_height(1.8f);
            if (body) o.add_component<Rigidbody>().set_is_kinematic(true);
            RaycastHit hit;
            // The shape reaches down to y = -0.9, below the ground's top at 0. So the ray is still
            // inside the shape when it meets the ground, 0.3 below its start.
            ASSERT_TRUE(s.physics().raycast({0, 0.3f, 0}, -kUp, hit, 2.0f));
            EXPECT_EQ(hit.game_object->name(), "ground");
            EXPECT_NEAR(hit.distance, 0.3f, 1e-3f);
        }
    }
}

TEST(PhysicsRaycast, raycast_all_returns_each_volume_once_nearest_first) {
    RayScene s;
    // The ray comes from behind, so the order is the reverse of the one in which the walls were
    // made, and an endless length is allowed. The last hit is the near wall's far face: 20 - 5.25
    // = 14.75.
    const auto hits = s.physics().raycast_all({0, 0, 20}, {0, 0, -1}, kInfinity, kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].game_object->name(), "far");
    EXPECT_EQ(hits[1].game_object->name(), "glass");
    EXPECT_EQ(hits[2].game_object->name(), "near");
    EXPECT_NEAR(hits[2].distance, 14.75f, 1e-3f);
}

TEST(PhysicsRaycast, layer_change_takes_effect_at_once) {
    RayScene s;
    const LayerMask walls = layer_bit(kWalls);
    ASSERT_TRUE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, 100.0f, walls));
    // The wall has to leave the old mask and join the new one before any step has run.
    s.near_wall.game_object().set_layer(kGlass);
    RaycastHit hit;
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, walls));
    ASSERT_TRUE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, layer_bit(kGlass)));
    EXPECT_EQ(hit.game_object->name(), "near");
    s.step();  // and still after the world has stepped with it
    EXPECT_FALSE(s.physics().raycast({0, 0, 0}, {0, 0, 1}, 100.0f, walls));
}

TEST(PhysicsRaycast, a_body_part_reports_its_own_volume_and_body) {
    PhysicsScene s;
    Rigidbody& car = s.box_body("car", {0, 0, 0}, {2, 1, 4});
    car.set_use_gravity(false);
    // The roof has a collider but no body, so it is a part of the car. It spans y = 0.75 to 1.25.
    GameObject& roof = s.object("roof", {0, 1, 0}, 0, &car.game_object());
    roof.add_component<BoxCollider>().set_size({1, 0.5f, 1});
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.game_object, &roof);
    EXPECT_EQ(hit.rigidbody, &car);
    // The hit names the part as its object, but its transform is that of the body carrying the
    // part.
    EXPECT_EQ(hit.transform(), &car.transform());
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-3f);
    // At y = 0 the ray passes below the roof and meets the car's own box, whose object is then the
    // one reported.
    ASSERT_TRUE(s.physics().raycast({5, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.game_object, &car.game_object());
}

TEST(PhysicsVolumes, object_scale_and_rotation_apply_to_the_shape_and_its_bounds) {
    struct Case {
        const char* name;
        int kind;  // 0 box, 1 sphere, 2 capsule along Y
        Vec3 scale;
        float yaw;
        float half_x;  // expected half width along X, seen by a ray and in the bounds
    };
    // The shapes start out 0.5 to each side. A box turned by 45 degrees shows its corner, 0.5
    // times the root of 2 = 0.7071. A sphere stays round and takes the largest scale, 0.5 x 3 =
    // 1.5, even along X where the scale is 1.
    const Case cases[] = {
        {"box stretched", 0, {2, 1, 1}, 0, 1.0f}, {"box turned", 0, {1, 1, 1}, 45, 0.7071f},
        {"sphere", 1, {2, 2, 2}, 0, 1.0f},        {"sphere takes the largest axis", 1, {1, 3, 1}, 0, 1.5f},
        {"capsule", 2, {2, 1, 2}, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& o = s.object("shape", {0, 0, 0});
        o.transform().set_local_scale(c.scale);
        o.transform().set_euler_angles({0, c.yaw, 0});
        Collider* col = nullptr;
        if (c.kind == 0) col = &o.add_component<BoxCollider>();
        if (c.kind == 1) col = &o.add_component<SphereCollider>();
        if (c.kind == 2) col = &o.add_component<CapsuleCollider>();
        RaycastHit hit;
        // The ray along X meets the shape at minus its half width, and the bounds must agree with
        // what the ray sees.
        ASSERT_TRUE(s.physics().raycast({-10, 0, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.point.x, -c.half_x, 2e-3f);
        const Bounds b = col->bounds();
        EXPECT_NEAR(b.min.x, -c.half_x, 2e-3f);
        EXPECT_NEAR(b.max.x, c.half_x, 2e-3f);
    }
}

TEST(PhysicsVolumes, a_static_volume_moved_by_game_code_is_followed) {
    PhysicsScene s;
    // The rays below end at y = -10, so the rubble at -50 never answers them. It makes the door
    // one of about two thousand static volumes.
    for (int i = 0; i < 2000; ++i) s.box("rubble", {static_cast<float>(i), -50, 0}, {0.5f, 0.5f, 0.5f});
    GameObject& gate = s.object("gate", {0, 0, 0});
    GameObject& door = s.object("door", {0, 0, 0}, 0, &gate);
    // The collider sits on the child, so moving the gate changes the door's place in the world
    // without touching its own local position.
    door.add_component<BoxCollider>();
    // Looks straight down at the given x, from y = 10 to -10.
    auto hit_at = [&](float x) { return s.physics().raycast({x, 10, 0}, -kUp, 20.0f); };
    s.step();
    ASSERT_TRUE(hit_at(0));
    gate.transform().set_position({5, 0, 0});  // its parent moves
    s.step(8);                                 // static geometry is looked at within eight steps
    EXPECT_FALSE(hit_at(0));
    EXPECT_TRUE(hit_at(5));
    for (int i = 1; i <= 5; ++i) {  // and once seen moving, every step
        // The gate stays at x = 5, so the door stands at 7, 9 and so on up to 15. Each move is
        // twice the door's width, so a volume left at the old place could not answer for the new
        // one.
        door.transform().set_local_position({static_cast<float>(i) * 2.0f, 0, 0});
        s.step();
        EXPECT_TRUE(hit_at(5.0f + static_cast<float>(i) * 2.0f)) << i;
    }
}

TEST(PhysicsSphereCast, skips_what_it_starts_in_and_finds_what_is_ahead) {
    PhysicsScene s;
    GameObject& hero = s.object("hero", {0, 0, 0});
    auto& capsule = hero.add_component<CapsuleCollider>();
    capsule.set_height(1.8f);
    capsule.set_radius(0.3f);
    capsule.set_center({0, 0.9f, 0});
    s.box("ceiling", {0, 3, 0}, {4, 0.2f, 4});
    RaycastHit hit;
    // The capsule reaches from y = 0 to 1.8 and the small sphere starts at its foot, as a
    // head-room check does.
    ASSERT_TRUE(s.physics().sphere_cast({0, 0.15f, 0}, 0.15f, kUp, hit, 5.0f));
    EXPECT_EQ(hit.game_object->name(), "ceiling");
    // The distance is how far the sphere's centre travels: from 0.15 up to its radius below the
    // ceiling's underside at 2.9, which makes 2.6. The cast of length 2 further down therefore
    // falls short.
    EXPECT_NEAR(hit.distance, 3.0f - 0.1f - 0.15f - 0.15f, 0.02f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-2f);
    EXPECT_FALSE(s.physics().sphere_cast({0, 0.15f, 0}, 0.15f, kUp, hit, 2.0f));
    // From above, the ceiling's top at 3.1 comes first and the hero's head at 1.8 second. Each
    // volume is listed once.
    const auto all = s.physics().sphere_cast_all({0, 10, 0}, 0.2f, -kUp, 20.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].game_object->name(), "ceiling");
    EXPECT_EQ(all[1].game_object->name(), "hero");
}

TEST(PhysicsSphereCast, a_capsule_resized_at_run_time_changes_what_is_hit) {
    PhysicsScene s;
    GameObject& hero = s.object("hero", {0, 0, 0});
    auto& capsule = hero.add_component<CapsuleCollider>();
    capsule.set_height(2.0f);
    capsule.set_radius(0.3f);
    capsule.set_center({0, 1.0f, 0});
    hero.add_component<Rigidbody>().set_is_kinematic(true);
    s.step();
    // A ray across at the height of the head.
    EXPECT_TRUE(s.physics().raycast({-5, 1.7f, 0}, {1, 0, 0}, 10.0f));
    // Height and centre have to change together to keep the feet at y = 0. The top drops from 2 to
    // 1, well below the ray at 1.7.
    capsule.set_height(1.0f);  // crouch: half the height, half the centre
    capsule.set_center({0, 0.5f, 0});
    // No step has run since the change, so the query must already use the new shape. The same ray
    // is repeated after a step to see that stepping does not bring the old shape back.
    EXPECT_FALSE(s.physics().raycast({-5, 1.7f, 0}, {1, 0, 0}, 10.0f));
    RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast({0, 5, 0}, -kUp, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    s.step();
    EXPECT_FALSE(s.physics().raycast({-5, 1.7f, 0}, {1, 0, 0}, 10.0f));
    capsule.set_height(2.0f);
    capsule.set_center({0, 1.0f, 0});
    EXPECT_TRUE(s.physics().raycast({-5, 1.7f, 0}, {1, 0, 0}, 10.0f));
}

TEST(PhysicsOverlap, finds_each_volume_once_within_the_mask) {
    RayScene s;
    s.sphere_body("ball", {0, 0, 7}, 0.5f).set_use_gravity(false);
    // The sphere covers z = 4.5 to 7.5, which takes in the near wall up to 5.25 and the ball from
    // 6.5, while the glass starts only at 9.75.
    const auto near = s.physics().overlap_sphere({0, 0, 6}, 1.5f);
    ASSERT_EQ(near.size(), 2u);
    const auto walls = s.physics().overlap_sphere({0, 0, 6}, 1.5f, layer_bit(kWalls));
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0], &s.near_wall);
    EXPECT_TRUE(s.physics().overlap_sphere({0, 0, 13.5f}, 2.0f).empty()) << "triggers skipped by default";
    // The list starts with a leftover null entry. Finding the trigger at index 0 shows that the
    // call replaces the contents and does not append.
    std::vector<Collider*> out{nullptr};
    EXPECT_EQ(s.physics().overlap_sphere({0, 0, 13.5f}, 2.0f, out, kAllLayers, QueryTriggers::Collide), 1u);
    EXPECT_EQ(out[0], &s.far_trigger);
    EXPECT_TRUE(s.physics().check_sphere({0, 0, 10}, 0.1f));
    // The sphere reaches down to z = 19, past everything in the scene.
    EXPECT_FALSE(s.physics().check_sphere({0, 0, 20}, 1.0f));
}

}  // namespace

// A character: a body with a capsule and a child volume (a held box), standing on a floor under
// a ceiling. Its own volumes are what its ground ray and head-room cast must pass through.
TEST(PhysicsQueries, closest_hits_pass_through_the_ignored_body_and_everything_it_carries) {
    PhysicsScene s;
    s.box("floor", {0, -0.5f, 0}, {10, 1, 10});
    s.box("ceiling", {0, 2.5f, 0}, {10, 0.2f, 10});
    GameObject& self = s.object("self", {0, 0, 0});
    auto& capsule = self.add_component<CapsuleCollider>();
    capsule.set_height(1.8f);
    capsule.set_radius(0.3f);
    capsule.set_center({0, 0.9f, 0});
    auto& body = self.add_component<Rigidbody>();
    body.set_is_kinematic(true);
    // The held box spans z = 0.45 to 0.75, outside the capsule's radius of 0.3, so a ray can meet
    // one without the other. Like the aura, it has no body of its own and counts as carried by
    // self.
    GameObject& held = s.object("held", {0, 1.0f, 0.6f}, 0, &self);
    held.add_component<BoxCollider>().set_size({0.3f, 0.3f, 0.3f});
    GameObject& aura = s.object("aura", {0, 1.0f, 0}, 0, &self);
    auto& trigger = aura.add_component<SphereCollider>();
    trigger.set_radius(1.5f);
    trigger.set_is_trigger(true);
    s.step();

    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        const char* without_ignore;  // what the query meets when nothing is ignored
        const char* with_ignore;
    };
    // The first ray starts at 2.2, under the ceiling's lower face at 2.4, and once the held box is
    // ignored it goes on to the floor. The other two have nothing behind the character, so
    // ignoring it turns them into misses.
    const Case rays[] = {
        {"down from above the held box", {0, 2.2f, 0.6f}, -kUp, "held", "floor"},
        {"sideways into the body", {-3, 0.5f, 0}, kRight, "self", nullptr},
        {"across the held box", {-3, 1.0f, 0.6f}, kRight, "held", nullptr},
    };
    for (const Case& c : rays) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(s.physics().raycast(c.origin, c.direction, hit, 10.0f));
        EXPECT_EQ(hit.game_object->name(), c.without_ignore);
        // Naming the one body is enough to leave out the volumes of its children too.
        const bool any =
            s.physics().raycast(c.origin, c.direction, hit, 10.0f, kDefaultRaycastLayers, QueryTriggers::Ignore, &body);
        ASSERT_EQ(any, c.with_ignore != nullptr);
        if (c.with_ignore) {
            EXPECT_EQ(hit.game_object->name(), c.with_ignore);
        }
    }
    // Its carried trigger is skipped too when triggers are asked for.
    RaycastHit hit;
    // The aura's edge at x = -1.5 lies in front of the capsule at -0.3, so it is met first. With
    // the body ignored, the aura and the capsule both drop out and nothing is left.
    ASSERT_TRUE(s.physics().raycast({-3, 1.0f, 0}, kRight, hit, 10.0f, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.game_object->name(), "aura");
    EXPECT_FALSE(s.physics().raycast({-3, 1.0f, 0}, kRight, hit, 10.0f, kAllLayers, QueryTriggers::Collide, &body));

    // The head-room cast from the feet meets the held box, or the ceiling once the body is ignored.
    ASSERT_TRUE(s.physics().sphere_cast({0, 0.3f, 0.6f}, 0.15f, kUp, hit, 3.0f));
    // At z = 0.6 the sphere clears the capsule, since 0.3 + 0.15 = 0.45 is less than 0.6. The held
    // box's underside at 0.85 is the first thing above it.
    EXPECT_EQ(hit.game_object->name(), "held");
    ASSERT_TRUE(
        s.physics().sphere_cast({0, 0.3f, 0.6f}, 0.15f, kUp, hit, 3.0f, kAllLayers, QueryTriggers::Ignore, &body));
    EXPECT_EQ(hit.game_object->name(), "ceiling");
    // The ceiling's underside is at 2.5 - 0.1 = 2.4, and the centre stops one radius short of it
    // after 1.95.
    EXPECT_NEAR(hit.distance, 2.4f - 0.3f - 0.15f, 0.02f);
}

TEST(PhysicsQueries, every_query_is_counted_once) {
    RayScene s;
    // Only the difference is checked, so whatever was counted while the scene was set up does not
    // matter.
    const std::uint64_t before = s.physics().query_count();
    RaycastHit hit;
    s.physics().raycast({0, 0, 0}, {0, 0, 1}, hit);
    s.physics().raycast({0, 0, 0}, {0, 0, 1});
    s.physics().raycast_all({0, 0, 0}, {0, 0, 1});
    s.physics().sphere_cast({0, 0, 0}, 0.2f, {0, 0, 1}, hit);
    s.physics().sphere_cast_all({0, 0, 0}, 0.2f, {0, 0, 1});
    s.physics().overlap_sphere({0, 0, 5}, 1.0f);
    s.physics().check_sphere({0, 0, 5}, 1.0f);
    // Seven calls, seven counts: a query that is answered by way of another must not be counted
    // twice.
    EXPECT_EQ(s.physics().query_count() - before, 7u);
}

// What a body touches, as the last step left it: a crate resting on the floor and pushed against a
// wall touches both, each with its normal pointing back at the crate; a trigger it stands in, and
// bodies it does not touch, are not there; reading them asks the world nothing.
TEST(PhysicsContactPoints, a_body_reads_the_points_where_it_touches_solid_volumes) {
    PhysicsScene s;
    s.box("floor", {0, -0.5f, 0}, {10, 1, 10});
    // The wall's face is at x = 0.5 and the crate's side starts at 0.25, so the crate has a
    // quarter unit to travel.
    s.box("wall", {0.75f, 1, 0}, {0.5f, 2, 4});
    s.box("zone", {0, 0.5f, 0}, {3, 1, 3}).set_is_trigger(true);
    Rigidbody& crate = s.box_body("crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& far = s.box_body("far", {3, 0.25f, 3}, {0.5f, 0.5f, 0.5f});
    // Starts with one stale entry, so the empty list further down shows that the call clears it.
    std::vector<ContactPoint> out{ContactPoint{}};
    EXPECT_EQ(s.physics().contacts(crate, out), 0u) << "before its first step it touches nothing";
    EXPECT_TRUE(out.empty());
    for (int i = 0; i < 30; ++i) {
        // Set anew before each step, because the wall stops the crate. The vertical speed is
        // passed on unchanged so that gravity keeps it on the floor.
        crate.set_velocity({1, crate.velocity().y, 0});  // pressed into the wall
        s.step();
    }
    const std::uint64_t queries = s.physics().query_count();
    ASSERT_GT(s.physics().contacts(crate, out), 0u);
    // Reading contacts must leave the query counter alone, as it only looks at the result of the
    // last step.
    EXPECT_EQ(s.physics().query_count(), queries);
    int floor = 0, wall = 0;
    for (const ContactPoint& c : out) {
        ASSERT_NE(c.collider, nullptr);
        const std::string& name = c.collider->game_object().name();
        EXPECT_TRUE(name == "floor" || name == "wall") << name;
        // Floor and wall have no rigidbody, so the collider is the only way to tell what was
        // touched.
        EXPECT_EQ(c.rigidbody, nullptr);
        // A point may be listed while a small gap remains, so the limit is slightly above zero.
        EXPECT_LT(c.separation, 0.021f);
        if (name == "floor") {
            ++floor;
            EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
            EXPECT_NEAR(c.point.y, 0.0f, 0.02f);
        } else {
            ++wall;
            EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);
            EXPECT_NEAR(c.point.x, 0.5f, 0.02f);
        }
    }
    EXPECT_GT(floor, 0);
    EXPECT_GT(wall, 0);

    // The other body's view of a touch names the crate's body and points the other way.
    Rigidbody& stacked = s.box_body("stacked", {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
    // The crate now stands near x = 0.25, against the wall, so the box dropped at x = 0 lies on
    // part of its top, at y = 0.5.
    s.step(10);
    s.physics().contacts(stacked, out);
    ASSERT_FALSE(out.empty());
    for (const ContactPoint& c : out) {
        // Here the touched volume does have a body, and the normal points up, again towards the
        // body that was asked about.
        EXPECT_EQ(c.rigidbody, &crate);
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(c.point.y, 0.5f, 0.02f);
    }
    // A body elsewhere touches only the floor.
    s.physics().contacts(far, out);
    // At x = z = 3 this box is also outside the zone, which ends at 1.5.
    ASSERT_FALSE(out.empty());
    for (const ContactPoint& c : out) EXPECT_EQ(c.collider->game_object().name(), "floor");
}
