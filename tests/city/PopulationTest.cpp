// The population manager on flat ground with real physics queries and a real camera: its pools,
// the car routines' minimum distances and view alternation, the free-radius refusals, the running
// counters at two quality levels, and the walking directions of the pedestrians it places.
#include <gtest/gtest.h>

#include <map>

#include "../combat/CombatTestWorld.h"
#include "city/AI_Manager.h"
#include "city/Path_maker.h"
#include "city/main_car_ai_script.h"
#include "combat/Population_Shared.h"
#include "content/characters/CharacterPrefabs.h"
#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using city::AI_Manager;
namespace layers = foundation::layers;

namespace {

// A pool member that, like the real ones, switches itself off when it starts.
class waits_in_pool : public vc::Component {
public:
    void start() override { game_object().set_active(false); }
};

// A stand-in car: a body on the car layer that waits in the pool.
vc::Prefab test_car(const std::string& name) {
    return {name, [](vc::GameObject& root) {
                root.set_layer(layers::kCars);
                root.add_component<vc::BoxCollider>().set_size(vc::Vec3{2.0f, 1.5f, 4.0f});
                root.add_component<vc::Rigidbody>().set_is_kinematic(true);
                root.add_component<waits_in_pool>();
            }};
}

struct Population {
    combattest::CombatWorld world;
    std::vector<vc::Prefab> car_templates;
    std::vector<vc::Prefab> people;
    AI_Manager* manager = nullptr;

    Population() {
        AI_Manager::once = false;
        AI_Manager::quality_level = 0;
        world.world.engine->quality_level = 0;
        for (int i = 0; i < 5; ++i) car_templates.push_back(test_car("Car" + std::to_string(i)));
    }

    // A loop of nodes (small trigger spheres on `layer`) at the points.
    vc::GameObject& loop(const std::vector<vc::Vec3>& points, int layer) {
        vc::Scene::BuildScope scope(world.scene());
        vc::GameObject& path = world.scene().create_object("Loop");
        for (std::size_t i = 0; i < points.size(); ++i) {
            vc::GameObject& node = world.scene().create_object("node" + std::to_string(i), &path);
            node.set_layer(layer);
            node.transform().set_position(points[i]);
            auto& s = node.add_component<vc::SphereCollider>();
            s.set_radius(0.5f);
            s.set_is_trigger(true);
        }
        path.add_component<city::Path_maker>();
        return path;
    }

    AI_Manager& make_manager(int cars_pool, int humans_pool, std::function<void(AI_Manager&)> tune = {}) {
        vc::Scene::BuildScope scope(world.scene());
        vc::GameObject& o = world.scene().create_object("AI_Manager");
        o.transform().set_position(vc::Vec3{0.0f, 0.0f, 0.0f});
        manager = &o.add_component<AI_Manager>();
        manager->total_cars_pool_spawned = cars_pool;
        manager->total_human_pool_spawned = humans_pool;
        for (const vc::Prefab& p : car_templates) manager->cars_ai.push_back(&p);
        for (const vc::Prefab& p : people) manager->humans_ai.push_back(&p);
        manager->mask_for_forward_path = vc::layer_bit(layers::kForwardNodes);
        manager->mask_for_backward_path = vc::layer_bit(layers::kBackwardNodes);
        manager->mask_for_humanai_path = vc::layer_bit(layers::kHumanNodes);
        manager->mask_for_near_cars = vc::layer_bit(layers::kCars);
        manager->mask_for_near_human = vc::layer_bit(layers::kEnemy) | vc::layer_bit(layers::kCars);
        if (tune) tune(*manager);
        return *manager;
    }

    // Stops the per-frame pedestrian passes (after start-up), so a test calls the placement itself.
    void hold_passes() { manager->set_enabled(false); }

    // Where each car of the pool stands while active, by member index.
    std::vector<int> active_cars() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < manager->all_cars_spawned.size(); ++i)
            if (manager->all_cars_spawned[i]->active_self()) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

TEST(Population, PoolsCopyEachTemplateOnceThenRandomOnesAndStartSwitchedOff) {
    Population p;
    AI_Manager& m = p.make_manager(8, 0);
    p.world.run(2);
    ASSERT_EQ(m.all_cars_spawned.size(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.all_cars_spawned[static_cast<std::size_t>(i)]->name(), "Car" + std::to_string(i));
    for (int i = 5; i < 8; ++i) EXPECT_EQ(m.all_cars_spawned[static_cast<std::size_t>(i)]->name().rfind("Car", 0), 0u);
    EXPECT_EQ(AI_Manager::active_count(m.all_cars_spawned), 0);
    EXPECT_EQ(AI_Manager::ai_manager_singleton.get(), &m);
    // The despawn distances are copied from the radii once, at start-up.
    EXPECT_EQ(city::main_car_ai_script::radius_to_destroy_vehicle, m.radius_for_creating_ai_cars);
}

TEST(Population, NoCarCloserThanTheDrawnMinimumDistance) {
    Population p;
    // Forward nodes at 19 units (always inside the forward minimum of at least 20) and backward
    // nodes at 28 (always inside the backward minimum of at least 30), in view and out of view.
    p.loop({{0.0f, 0.0f, 19.0f}, {19.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -19.0f}, {-19.0f, 0.0f, 0.0f}},
           layers::kForwardNodes);
    p.loop({{0.0f, 0.0f, 28.0f}, {28.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -28.0f}, {-28.0f, 0.0f, 0.0f}},
           layers::kBackwardNodes);
    p.make_manager(4, 0);
    p.world.run_seconds(20.0f);
    EXPECT_TRUE(p.active_cars().empty());
}

TEST(Population, EachRoutineAlternatesBetweenNodesInViewAndOutOfView) {
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "update_ai" : "update_ai_backward_path");
        Population p;
        const int layer = forward ? layers::kForwardNodes : layers::kBackwardNodes;
        // The camera looks along +z: nodes at +z are in view, nodes at -z behind it. All lie beyond
        // any minimum distance the routine can draw.
        p.loop({{-10.0f, 0.0f, 89.0f}, {10.0f, 0.0f, 89.0f}, {-10.0f, 0.0f, -89.0f}, {10.0f, 0.0f, -89.0f}}, layer);
        AI_Manager& m = p.make_manager(4, 0, [](AI_Manager& a) { a.radius_for_creating_ai_cars = 95; });
        p.world.run(1);
        // update_ai's first scan, at start-up, took a node in view (its pool was not yet switched
        // off, so nothing was placed there); the backward routine has not scanned yet.
        EXPECT_EQ(m.visible_fwd, forward);
        EXPECT_FALSE(m.visible_bwd);
        std::vector<float> placed_z;
        for (int frame = 0; frame < 60 * 9 && placed_z.size() < 2; ++frame) {
            const std::vector<int> before = p.active_cars();
            p.world.run(1);
            for (int i : p.active_cars())
                if (std::find(before.begin(), before.end(), i) == before.end())
                    placed_z.push_back(m.all_cars_spawned[static_cast<std::size_t>(i)]->transform().position().z);
        }
        ASSERT_EQ(placed_z.size(), 2u);
        // Then each placement of one routine is on the other side of the camera from the last:
        // update_ai out of view (after its first in view), the backward routine out of view first.
        EXPECT_LT(placed_z[0], 0.0f);
        EXPECT_GT(placed_z[1], 0.0f);
    }
}

TEST(Population, ABlockedNodeIsRefused) {
    Population p;
    p.people.push_back(content::characters::character_prefab(p.world.values, "civilian"));
    AI_Manager& m = p.make_manager(2, 2);
    p.world.run(2);
    p.hold_passes();
    vc::GameObject& lane = p.loop({{0.0f, 0.0f, 50.0f}}, layers::kForwardNodes);
    vc::GameObject& walk = p.loop({{0.0f, 0.0f, 10.0f}}, layers::kHumanNodes);
    // A car 3 units from the lane node (inside the free radius of 6), a person next to the pavement node.
    vc::GameObject& blocker = p.world.scene().instantiate(test_car("Blocker"), vc::Vec3{3.0f, 0.5f, 50.0f});
    blocker.get_component<waits_in_pool>()->set_enabled(false);
    auto person = p.world.spawn("civilian", vc::Vec3{0.5f, 0.0f, 10.0f});
    p.world.run(2);
    AI_Manager::create_car_or_not = true;
    m.Create_cars_intelligently(lane.transform().child(0));
    EXPECT_FALSE(AI_Manager::create_car_or_not);
    AI_Manager::create_human_or_not = true;
    m.Create_humans_intelligently(walk.transform().child(0));
    EXPECT_FALSE(AI_Manager::create_human_or_not);
    EXPECT_TRUE(p.active_cars().empty());

    blocker.transform().set_position(vc::Vec3{30.0f, 0.5f, 50.0f});
    p.world.run(2);
    m.Create_cars_intelligently(lane.transform().child(0));
    EXPECT_TRUE(AI_Manager::create_car_or_not);
    ASSERT_EQ(p.active_cars().size(), 1u);
    const vc::GameObject& car = *m.all_cars_spawned[static_cast<std::size_t>(p.active_cars()[0])];
    EXPECT_EQ(car.transform().position(), lane.transform().child(0).position());
    (void)person;
}

TEST(Population, RunningCountersAndTheTotalLimitAtTwoQualityLevels) {
    struct Case {
        int quality;
        bool placed;
    };
    // 6 cars and 2 police counted, 3 pedestrians active: 11 in all, above 10 but below 16.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.quality);
        Population p;
        p.people.push_back(content::characters::character_prefab(p.world.values, "civilian"));
        AI_Manager& m = p.make_manager(0, 5, [](AI_Manager& a) { a.human = 10; });
        p.world.run(2);
        p.hold_passes();
        vc::GameObject& walk = p.loop({{0.0f, 0.0f, 20.0f}}, layers::kHumanNodes);
        for (int i = 0; i < 3; ++i) {
            vc::GameObject& member = *m.all_ai_characters_spawned[static_cast<std::size_t>(i)];
            member.transform().set_position(vc::Vec3{10.0f * static_cast<float>(i) - 30.0f, 0.0f, 40.0f});
            member.set_active(true);
        }
        p.world.run(1);
        AI_Manager::quality_level = c.quality;
        m.traffic_car_counter = 6;
        m.traffic_police_counter = 2;
        m.traffic_human_counter = 0;
        m.Create_humans_intelligently(walk.transform().child(0));
        EXPECT_EQ(AI_Manager::create_human_or_not, c.placed);
        EXPECT_EQ(AI_Manager::active_count(m.all_ai_characters_spawned), c.placed ? 4 : 3);
        // A refusal clears the pedestrian counter; a placement keeps what it added.
        EXPECT_EQ(m.traffic_human_counter, c.placed ? 3 : 0);
    }
}

TEST(Population, PedestrianCounterGrowsByTheActiveCountOnEachCall) {
    Population p;
    p.people.push_back(content::characters::character_prefab(p.world.values, "civilian"));
    AI_Manager& m = p.make_manager(0, 6, [](AI_Manager& a) { a.human = 5; });
    p.world.run(2);
    p.hold_passes();
    vc::GameObject& walk = p.loop({{0.0f, 0.0f, 20.0f}, {8.0f, 0.0f, 20.0f}}, layers::kHumanNodes);
    for (int i = 0; i < 3; ++i) {
        vc::GameObject& member = *m.all_ai_characters_spawned[static_cast<std::size_t>(i)];
        member.transform().set_position(vc::Vec3{10.0f * static_cast<float>(i) - 30.0f, 0.0f, 40.0f});
        member.set_active(true);
    }
    p.world.run(1);
    m.traffic_human_counter = 0;
    m.Create_humans_intelligently(walk.transform().child(0));
    EXPECT_TRUE(AI_Manager::create_human_or_not);
    EXPECT_EQ(m.traffic_human_counter, 3);
    m.Create_humans_intelligently(walk.transform().child(1));  // 3 + 4 = 7 > 5
    EXPECT_FALSE(AI_Manager::create_human_or_not);
    EXPECT_EQ(m.traffic_human_counter, 0);
    EXPECT_EQ(AI_Manager::active_count(m.all_ai_characters_spawned), 4);

    // A car placement clears its counter as soon as it is allowed.
    m.traffic_car_counter = 2;
    vc::GameObject& lane = p.loop({{0.0f, 0.0f, 60.0f}}, layers::kForwardNodes);
    p.world.run(1);
    m.Create_cars_intelligently(lane.transform().child(0));
    EXPECT_EQ(m.traffic_car_counter, 0);
}

TEST(Population, PlacedPedestriansWalkForwardBackwardInTurnFromTheirNode) {
    Population p;
    std::vector<vc::Vec3> points;
    for (int i = 0; i < 8; ++i) points.push_back(vc::Vec3{-28.0f + 8.0f * static_cast<float>(i), 0.0f, 30.0f});
    p.people.push_back(content::characters::character_prefab(p.world.values, "civilian"));
    AI_Manager& m = p.make_manager(0, 4, [](AI_Manager& a) { a.human = 10; });
    p.world.run(2);
    p.hold_passes();
    vc::GameObject& walk = p.loop(points, layers::kHumanNodes);
    AI_Manager::create_human_or_not = false;
    std::vector<combat::EnemySubscribe*> order;
    for (int k = 0; k < 4; ++k) {
        m.traffic_human_counter = 0;
        m.Create_humans_intelligently(walk.transform().child(static_cast<std::size_t>(2 * k)));
        ASSERT_TRUE(AI_Manager::create_human_or_not);
        for (vc::GameObject* member : m.all_ai_characters_spawned) {
            auto* brain = member->get_component<combat::EnemySubscribe>();
            if (member->active_self() && std::find(order.begin(), order.end(), brain) == order.end())
                order.push_back(brain);
        }
        ASSERT_EQ(order.size(), static_cast<std::size_t>(k + 1));
        EXPECT_EQ(order.back()->path_ref, &walk.transform());
        EXPECT_EQ(order.back()->currentnode, 2 * k);
        EXPECT_EQ(order.back()->transform().position(), points[static_cast<std::size_t>(2 * k)]);
    }
    using W = AI_Behaviour_Wander;
    EXPECT_EQ(order[0]->ai_behaviour_wandering, W::Wandering_forward);
    EXPECT_EQ(order[1]->ai_behaviour_wandering, W::Wandering_backward);
    EXPECT_EQ(order[2]->ai_behaviour_wandering, W::Wandering_forward);
    EXPECT_EQ(order[3]->ai_behaviour_wandering, W::Wandering_backward);
}
