// Navigation benchmarks (raw Detour crowd against the engine layer).
//
// BM_Raw_CrowdUpdate/<N>: one dtCrowd step of N agents, driven directly.
// BM_Engine_CrowdUpdate/<N>: the same agents as NavMeshAgent components, stepped by
// NavigationWorld::update, which also syncs their settings and writes their objects' positions
// and rotations. Both use the same surface, crowd settings, starts and destinations; every 300
// steps each agent is sent somewhere new so the crowd keeps walking.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldImpl.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kRetargetEvery = 300;

// A 120 x 120 m block of streets: a floor with a 6 x 6 grid of 10 m buildings.
struct Town {
    vc::Engine engine;
    vc::Scene* scene = nullptr;
    vc::NavigationWorld* nav = nullptr;
    std::vector<vc::Vec3> points;  // surface points for starts and destinations

    Town() {
        engine.scenes().register_scene("bench", {});
        engine.scenes().load_now("bench");
        scene = engine.scene();
        nav = &scene->system<vc::NavigationWorld>();
        nav->extra_geometry().add_box({0.0f, -0.25f, 0.0f}, {60.0f, 0.25f, 60.0f});
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 6; ++z)
                nav->extra_geometry().add_box({-50.0f + 20.0f * x, 5.0f, -50.0f + 20.0f * z}, {5.0f, 5.0f, 5.0f});
        nav->build();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-58.0f, 58.0f);
        while (points.size() < 4096) {
            vc::NavHit hit;
            if (nav->sample_position({u(rng), 0.0f, u(rng)}, hit, 1.0f)) points.push_back(hit.position);
        }
    }
    const vc::Vec3& start(int i) const { return points[static_cast<std::size_t>(i) % points.size()]; }
    const vc::Vec3& goal(int i, int round) const {
        return points[(static_cast<std::size_t>(i) * 7 + 2048 + static_cast<std::size_t>(round) * 131) % points.size()];
    }
};

Town& town() {
    static Town t;
    return t;
}

// The same settings NavigationWorld gives a default NavMeshAgent.
dtCrowdAgentParams default_params() {
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.queryFilterType = 0;
    return p;
}

void BM_Raw_CrowdUpdate(benchmark::State& state) {
    Town& t = town();
    const int n = static_cast<int>(state.range(0));
    dtNavMesh* mesh = t.nav->impl().surface.mesh();
    dtCrowd* crowd = dtAllocCrowd();
    int capacity = t.nav->settings.max_agents;
    while (capacity < n) capacity *= 2;
    crowd->init(capacity, t.nav->settings.max_agent_radius, mesh);
    static constexpr unsigned char kDivs[4] = {5, 5, 7, 7}, kRings[4] = {2, 2, 2, 3}, kDepth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kDivs[i];
        p.adaptiveRings = kRings[i];
        p.adaptiveDepth = kDepth[i];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    const float* ext = crowd->getQueryHalfExtents();
    const dtCrowdAgentParams params = default_params();
    std::vector<int> ids;
    auto send = [&](int i, int round) {
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&t.goal(i, round).x, ext, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(ids[static_cast<std::size_t>(i)], ref, nearest);
    };
    for (int i = 0; i < n; ++i) {
        ids.push_back(crowd->addAgent(&t.start(i).x, &params));
        send(i, 0);
    }
    int step = 0, round = 0;
    for (auto _ : state) {
        crowd->update(kStep, nullptr);
        if (++step % kRetargetEvery == 0) {
            ++round;
            for (int i = 0; i < n; ++i) send(i, round);
        }
    }
    // Where the agents ended up: equal on both sides when both simulated the same walk.
    double spread = 0.0;
    for (int id : ids) spread += crowd->getAgent(id)->npos[0] + crowd->getAgent(id)->npos[2];
    state.counters["end_xz_sum"] = spread;
    state.SetItemsProcessed(state.iterations() * n);
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
}

void BM_Engine_CrowdUpdate(benchmark::State& state) {
    Town& t = town();
    const int n = static_cast<int>(state.range(0));
    t.nav->build();  // a fresh crowd, as the raw side makes one
    std::vector<vc::GameObject*> objects;
    std::vector<vc::NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        vc::GameObject& o = t.scene->create_object("walker");
        o.transform().set_position(t.start(i));
        agents.push_back(&o.add_component<vc::NavMeshAgent>());
        agents.back()->set_destination(t.goal(i, 0));
        objects.push_back(&o);
    }
    int step = 0, round = 0;
    for (auto _ : state) {
        t.nav->update(kStep);
        if (++step % kRetargetEvery == 0) {
            ++round;
            for (int i = 0; i < n; ++i) agents[static_cast<std::size_t>(i)]->set_destination(t.goal(i, round));
        }
    }
    double spread = 0.0;
    for (vc::GameObject* o : objects) spread += o->transform().position().x + o->transform().position().z;
    state.counters["end_xz_sum"] = spread;
    state.SetItemsProcessed(state.iterations() * n);
    for (vc::GameObject* o : objects) o->set_active(false);  // leave the crowd for the next run
    for (vc::GameObject* o : objects) t.scene->destroy(*o);
}

// Not a pair: how long a city-sized surface takes to build at scene load (600 x 600 m, 400
// buildings), and how long one carving obstacle takes to cut in and out again.
void BM_Engine_SurfaceBuild(benchmark::State& state) {
    vc::Engine engine;
    engine.scenes().register_scene("city", {});
    engine.scenes().load_now("city");
    vc::NavigationWorld& nav = engine.scene()->system<vc::NavigationWorld>();
    nav.extra_geometry().add_box({0.0f, -0.25f, 0.0f}, {300.0f, 0.25f, 300.0f});
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            nav.extra_geometry().add_box({-285.0f + 30.0f * x, 8.0f, -285.0f + 30.0f * z}, {9.0f, 8.0f, 9.0f},
                                         vc::angle_axis(7.0f * x, vc::kUp));
    for (auto _ : state) benchmark::DoNotOptimize(nav.build());
}

void BM_Engine_ObstacleCarve(benchmark::State& state) {
    Town& t = town();
    vc::NavSurface& surface = t.nav->impl().surface;
    for (auto _ : state) {
        const dtObstacleRef ref = surface.add_box({5.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.3f);
        surface.update();
        surface.remove(ref);
        surface.update();
    }
}

}  // namespace

BENCHMARK(BM_Engine_SurfaceBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Engine_ObstacleCarve)->Unit(benchmark::kMicrosecond);

// A crowd's cost depends on how far its walk has got (planning, bunching, arrivals), so both
// sides run the same fixed number of steps from the same start. Run them with
// --benchmark_repetitions (5 or more): other work on the machine only ever adds time, so the
// fastest repetition ("_min") is the figure to compare; the median is printed beside it.
void crowd_pair(benchmark::internal::Benchmark* b, int agents, int steps) {
    b->Arg(agents)
        ->Iterations(steps)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Raw_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 10, 3000); });
BENCHMARK(BM_Raw_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 100, 1200); });
BENCHMARK(BM_Raw_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 1000, 600); });
BENCHMARK(BM_Engine_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 10, 3000); });
BENCHMARK(BM_Engine_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 100, 1200); });
BENCHMARK(BM_Engine_CrowdUpdate)->Apply([](auto* b) { crowd_pair(b, 1000, 600); });
