// Physics benchmarks (raw Bullet against the engine layer doing the same work).
//
// BM_*_PhysicsStep/<N>: N unit boxes dropped in a 10 x 10 grid of columns onto a ground box and
//   simulated for 300 steps of 0.02 s: falling, landing, stacking and, once they have rested for
//   the library's 2 s, sleeping (the "asleep" counter tells how many bodies sleep at the end, so
//   both sides are seen to have reached it). Raw: stepSimulation(h, 0) and
//   reading each moving body's pose, as a game would to draw it. Engine: Rigidbody + BoxCollider
//   objects stepped by PhysicsWorld::fixed_step, which also follows kinematic and static volumes,
//   writes moved bodies back to their objects and tracks contacts for events. Each iteration
//   starts from a freshly built world (built outside the timing), so both sides simulate the same.
// BM_*_Raycast/1000: 1000 downward rays into a field of 1000 static boxes on a ground, closest hit.
// BM_*_OverlapSphere/1000: 1000 sphere overlap queries (radius 1.5) in the same field, each
//   collecting the volumes it touches once.
// BM_Probe_StaticLevel*: not a like-for-like pair (see below).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "RawBullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 300;
constexpr int kQueries = 1000;

btVector3 drop_position(int i) {
    const int column = i % 100;
    const int level = i / 100;
    return {static_cast<float>(column % 10) * 1.5f - 7.0f, 1.0f + static_cast<float>(level) * 1.5f,
            static_cast<float>(column / 10) * 1.5f - 7.0f};
}

// The field for queries: 1000 boxes of varied size in a 100 x 100 area.
btVector3 field_position(int i) {
    return {static_cast<float>(i % 32) * 3.1f - 49.0f, 0.5f + static_cast<float>(i % 3) * 0.5f,
            static_cast<float>(i / 32) * 3.1f - 49.0f};
}
btVector3 field_half(int i) {
    return {0.5f + static_cast<float>(i % 4) * 0.2f, 0.5f, 0.6f};
}
btVector3 query_point(int i) {
    return {static_cast<float>((i * 37) % 100) - 50.0f, 1.0f, static_cast<float>((i * 91) % 100) - 50.0f};
}

// ---- raw library ----

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape ground_shape{btVector3(60, 0.5f, 60)};
    btBoxShape unit{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // As tuned as the engine's world: only moving objects get their boxes refreshed each step.
        world.setForceUpdateAllAabbs(false);
        add(&ground_shape, 0.0f, btVector3(0, -0.5f, 0));
    }
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody& add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        // The engine's defaults for a body and its volume, so both sides simulate the same boxes
        // and they come to rest (and sleep) at the same time: friction 0.6, angular drag 0.05
        // as damping over a 0.02 s step, resting below 0.2 units/s and 0.25 rad/s.
        info.m_friction = 0.6f;
        info.m_angularDamping = 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep);
        info.m_linearSleepingThreshold = 0.2f;
        info.m_angularSleepingThreshold = 0.25f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
};

struct Pose {
    btVector3 p;
    btQuaternion q;
};

void BM_Raw_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Pose> poses(static_cast<std::size_t>(n) + 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<RawWorld>();
        for (int i = 0; i < n; ++i) w->add(&w->unit, 1.0f, drop_position(i));
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; ++s) {
            w->world.stepSimulation(kStep, 0, kStep);
            for (std::size_t i = 1; i < w->bodies.size(); ++i) {
                const btRigidBody& b = *w->bodies[i];
                if (!b.isActive()) continue;
                poses[i] = {b.getWorldTransform().getOrigin(), b.getWorldTransform().getRotation()};
            }
        }
        benchmark::DoNotOptimize(poses.data());
        state.PauseTiming();
        int asleep = 0;
        for (std::size_t i = 1; i < w->bodies.size(); ++i) asleep += w->bodies[i]->isActive() ? 0 : 1;
        state.counters["asleep"] = asleep;
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}

RawWorld& raw_field() {
    static RawWorld w;
    static bool built = false;
    if (!built) {
        built = true;
        for (int i = 0; i < 1000; ++i) {
            w.shapes.push_back(std::make_unique<btBoxShape>(field_half(i)));
            w.add(w.shapes.back().get(), 0.0f, field_position(i));
        }
        w.world.updateAabbs();
        w.world.performDiscreteCollisionDetection();
    }
    return w;
}

void BM_Raw_Raycast(benchmark::State& state) {
    RawWorld& w = raw_field();
    const int n = static_cast<int>(state.range(0));
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const btVector3 from = query_point(i) + btVector3(0, 20, 0);
            const btVector3 to = from - btVector3(0, 100, 0);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterMask = -1;
            w.world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Raw_OverlapSphere(benchmark::State& state) {
    RawWorld& w = raw_field();
    const int n = static_cast<int>(state.range(0));
    btSphereShape sphere(1.5f);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    std::vector<const btCollisionObject*> found;
    std::size_t total = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            found.clear();
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), query_point(i)));
            bench::RawOverlap cb;
            cb.probe = &probe;
            cb.out = &found;
            w.world.contactTest(&probe, cb);
            total += found.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- engine layer ----

vc::Vec3 to_vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct EngineWorld {
    vc::Engine engine;
    vc::Scene* scene = nullptr;
    vc::PhysicsWorld* physics = nullptr;

    EngineWorld() {
        engine.scenes().register_scene("bench", {});
        engine.scenes().load_now("bench");
        scene = engine.scene();
        physics = &scene->system<vc::PhysicsWorld>();
        box({0, -0.5f, 0}, {120, 1, 120});
    }
    vc::GameObject& box(const vc::Vec3& at, const vc::Vec3& size) {
        vc::GameObject& o = scene->create_object("box");
        o.transform().set_position(at);
        o.add_component<vc::BoxCollider>().set_size(size);
        return o;
    }
};

void BM_Engine_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<EngineWorld>();
        std::vector<vc::Rigidbody*> bodies;
        for (int i = 0; i < n; ++i)
            bodies.push_back(&w->box(to_vec(drop_position(i)), {1, 1, 1}).add_component<vc::Rigidbody>());
        w->physics->body_count();  // brings the new bodies into the world outside the timing
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; ++s) w->physics->fixed_step(kStep);
        state.PauseTiming();
        int asleep = 0;
        for (const vc::Rigidbody* b : bodies) asleep += b->is_sleeping() ? 1 : 0;
        state.counters["asleep"] = asleep;
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}

EngineWorld& engine_field() {
    static EngineWorld w;
    static bool built = false;
    if (!built) {
        built = true;
        for (int i = 0; i < 1000; ++i) w.box(to_vec(field_position(i)), to_vec(field_half(i) * 2.0f));
        w.physics->fixed_step(kStep);
    }
    return w;
}

void BM_Engine_Raycast(benchmark::State& state) {
    EngineWorld& w = engine_field();
    const int n = static_cast<int>(state.range(0));
    int hits = 0;
    vc::RaycastHit hit;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const vc::Vec3 from = to_vec(query_point(i)) + vc::Vec3(0, 20, 0);
            hits += w.physics->raycast(from, {0, -1, 0}, hit, 100.0f, vc::kAllLayers) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Engine_OverlapSphere(benchmark::State& state) {
    EngineWorld& w = engine_field();
    const int n = static_cast<int>(state.range(0));
    std::vector<vc::Collider*> found;
    std::size_t total = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) total += w.physics->overlap_sphere(to_vec(query_point(i)), 1.5f, found);
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_Raw_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_Raycast)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Raycast)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_OverlapSphere)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_OverlapSphere)->Arg(kQueries)->Unit(benchmark::kMicrosecond);

namespace {
// BM_Probe_StaticLevel{Raw,Engine}/5000: a level of 5000 static boxes (children of one level
// object on the engine side) with 10 boxes falling among them, one step per iteration. Not a
// pair of the same work: the raw side never looks for static geometry that game code moved,
// which the engine does (a slice of the level each step). It shows what that look costs.
vc::Vec3 level_position(int i) {
    return {float(i % 70) * 3.0f - 100.0f, 0.5f, float(i / 70) * 3.0f - 100.0f};
}

void BM_Probe_StaticLevelRaw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RawWorld w;
    for (int i = 0; i < n; ++i) {
        const vc::Vec3 p = level_position(i);
        w.add(&w.unit, 0.0f, btVector3(p.x, p.y, p.z));
    }
    const std::size_t first_body = w.bodies.size();
    for (int i = 0; i < 10; ++i) w.add(&w.unit, 1.0f, drop_position(i) + btVector3(0, 3, 0));
    std::vector<Pose> poses(w.bodies.size());
    w.world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) {
        w.world.stepSimulation(kStep, 0, kStep);
        for (std::size_t i = first_body; i < w.bodies.size(); ++i) {
            const btRigidBody& b = *w.bodies[i];
            if (b.isActive()) poses[i] = {b.getWorldTransform().getOrigin(), b.getWorldTransform().getRotation()};
        }
        benchmark::DoNotOptimize(poses.data());
    }
}

void BM_Probe_StaticLevelEngine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EngineWorld w;
    vc::GameObject& level = w.scene->create_object("level");
    for (int i = 0; i < n; ++i) {
        vc::GameObject& o = w.scene->create_object("b", &level);
        o.transform().set_position(level_position(i));
        o.add_component<vc::BoxCollider>();
    }
    for (int i = 0; i < 10; ++i) {
        w.box(to_vec(drop_position(i)) + vc::Vec3(0, 3, 0), {1, 1, 1}).add_component<vc::Rigidbody>();
    }
    w.physics->fixed_step(kStep);
    for (auto _ : state) w.physics->fixed_step(kStep);
}
}  // namespace

BENCHMARK(BM_Probe_StaticLevelRaw)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Probe_StaticLevelEngine)->Arg(5000)->Unit(benchmark::kMicrosecond);
