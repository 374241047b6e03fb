// The fighting code's two physics queries, raw Bullet against the engine layer doing the same
// work, in a street of 300 buildings and 200 standing people (capsules on their own layer):
//
// BM_*_ShotRay/1000: 1000 shots: a closest-hit ray from a camera-height point towards a person's
//   chest, 60 units long, that sees people, buildings and the ground but not the shooter's own
//   layer. Raw: ClosestRayResultCallback with a collision-filter mask.
// BM_*_MeleeSphere/1000: 1000 blows: the volumes on the people's layer within 0.15 of a fist in
//   front of a person (most find one, some none). Raw: contactTest of a sphere probe whose filter
//   mask is the people's group, each volume collected once.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RawBullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// A batch of 1000 is one benchmark iteration. Since there are only 200 people, the query functions
// wrap their index with a modulo, and each person is picked five times per batch.
constexpr int kQueries = 1000;
// Keep this free of the factors 7 and 11, the strides used below. Only then do 200 consecutive
// queries reach 200 different people.
constexpr int kPeople = 200;
constexpr int kBuildings = 300;
// Layer numbers, not masks: both sides turn them into bits. The shooter's layer is given to no
// object here and is simply left out of the shot masks.
constexpr int kGroundLayer = 14, kBuildingLayer = 13, kPeopleLayer = 9, kShooterLayer = 8;

// Centres of 20 columns and 15 rows. With y = 4 and a half height of 4, each building stands on
// the ground plane at y = 0.
btVector3 building_at(int i) {
    return {static_cast<float>(i % 20) * 10.0f - 95.0f, 4.0f, static_cast<float>(i / 20) * 14.0f - 100.0f};
}
// Shifted by 5 in x and 7 in z from building_at, half of each spacing, so a person stands midway
// between building centres. Person 21 is in column 1, row 1, at (-80, 0, -79).
btVector3 person_at(int i) {  // feet, on the pavements between the buildings
    return {static_cast<float>(i % 20) * 10.0f - 90.0f, 0.0f, static_cast<float>(i / 20) * 14.0f - 93.0f};
}
// Must pick the same person as chest_of for the same i. The sideways offset runs from -4 to 4 with
// period 9, which shares no factor with 200, so the 1000 shots of a batch all differ. For i = 1
// the target is person 7 at (-20, 0, -93) and the shot starts at (-20, 1.9, -99).
btVector3 shooter_at(int i) {
    const btVector3 p = person_at((i * 7) % kPeople);
    return p + btVector3(static_cast<float>((i * 13) % 9) - 4.0f, 1.9f, -6.0f);
}
btVector3 chest_of(int i) {
    return person_at((i * 7) % kPeople) + btVector3(0.0f, 1.3f, 0.0f);
}
// At height 1.3 the capsule's surface is 0.3 from its axis. A reach of 0.35 leaves a gap of 0.05,
// inside the 0.15 sphere radius, while 0.8 leaves 0.5 and misses. That puts 800 of the 1000 fists
// in contact with a person.
btVector3 fist_at(int i) {  // in front of a person; every fifth blow swings at air
    const float reach = (i % 5 == 0) ? 0.8f : 0.35f;
    return person_at((i * 11) % kPeople) + btVector3(0.0f, 1.3f, -reach);
}

// ---- raw library ----

struct RawStreet {
    // Declaration order matters: the dispatcher and the world keep pointers to the members above
    // them, so those must be built earlier and destroyed later.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape ground{btVector3(150, 0.5f, 150)};
    btBoxShape building{btVector3(3.0f, 4.0f, 4.0f)};
    btCapsuleShape person{0.3f, 1.2f};  // radius and the straight part: 1.8 tall
    // Owns the collision objects, which the world only points to. The shapes are shared by all
    // objects of a kind.
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawStreet() {
        add(&ground, btVector3(0, -0.5f, 0), kGroundLayer);
        for (int i = 0; i < kBuildings; ++i) add(&building, building_at(i), kBuildingLayer);
        for (int i = 0; i < kPeople; ++i) add(&person, person_at(i) + btVector3(0, 0.9f, 0), kPeopleLayer);
        world.updateAabbs();
    }
    // The objects vector is destroyed before the world, being declared after it, so the objects
    // are taken out first. Otherwise the world's own destructor would reach freed objects.
    ~RawStreet() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void add(btCollisionShape* shape, const btVector3& at, int layer) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // The layer becomes the object's filter group, and the mask of -1 accepts any query group.
        // The query's mask alone therefore decides what is seen.
        world.addCollisionObject(o.get(), 1 << layer, -1);
        objects.push_back(std::move(o));
    }
};

// Built on the first call and kept for both raw benchmarks and their repeated runs, so
// construction stays outside the timed loops.
RawStreet& raw_street() {
    static RawStreet s;
    return s;
}

void BM_Raw_ShotRay(benchmark::State& state) {
    RawStreet& s = raw_street();
    const int n = static_cast<int>(state.range(0));
    const int mask = (1 << kPeopleLayer) | (1 << kBuildingLayer) | (1 << kGroundLayer);
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const btVector3 from = shooter_at(i);
            const btVector3 to = from + (chest_of(i) - from).normalized() * 60.0f;
            // A new callback for each shot, because it holds the closest fraction found so far; a
            // reused one would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterMask = mask;
            s.world.rayTest(from, to, cb);
            // Counts a hit on anything in the mask. The rays slope down 0.6 on the way to the
            // chest and would meet the ground within about 23 units, so the count does not tell
            // people from walls or ground.
            hits += cb.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Raw_MeleeSphere(benchmark::State& state) {
    RawStreet& s = raw_street();
    const int n = static_cast<int>(state.range(0));
    btSphereShape sphere(0.15f);
    // The probe is never added to the world; it is only moved from fist to fist and tested against
    // what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    std::vector<const btCollisionObject*> found;
    std::size_t total = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            found.clear();
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), fist_at(i)));
            bench::RawOverlap cb;
            cb.probe = &probe;
            cb.out = &found;
            cb.m_collisionFilterGroup = -1;
            cb.m_collisionFilterMask = 1 << kPeopleLayer;
            s.world.contactTest(&probe, cb);
            total += found.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- engine layer ----

vc::Vec3 to_vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct EngineStreet {
    vc::Engine engine;
    vc::PhysicsWorld* physics = nullptr;

    EngineStreet() {
        engine.scenes().register_scene("bench", {});
        engine.scenes().load_now("bench");
        vc::Scene& scene = *engine.scene();
        physics = &scene.system<vc::PhysicsWorld>();
        // Sizes here are full extents, where Bullet's box shapes take half extents: 300 x 1 x 300
        // matches the raw 150, 0.5, 150.
        box(scene, {0, -0.5f, 0}, {300, 1, 300}, kGroundLayer);
        for (int i = 0; i < kBuildings; ++i) box(scene, to_vec(building_at(i)), {6.0f, 8.0f, 8.0f}, kBuildingLayer);
        for (int i = 0; i < kPeople; ++i) {
            vc::GameObject& o = scene.create_object("person");
            o.set_layer(kPeopleLayer);
            o.transform().set_position(to_vec(person_at(i)));
            auto& c = o.add_component<vc::CapsuleCollider>();
            c.set_radius(0.3f);
            // The whole height including the caps, equal to the raw capsule's 1.2 straight part
            // plus two radii of 0.3. The object sits at the feet, so the centre is raised by 0.9.
            c.set_height(1.8f);
            c.set_center({0.0f, 0.9f, 0.0f});
        }
        // One step before any query, the counterpart of updateAabbs on the raw side. No object has
        // a Rigidbody, so the street does not fall or shift.
        physics->fixed_step(0.02f);
    }
    static void box(vc::Scene& scene, const vc::Vec3& at, const vc::Vec3& size, int layer) {
        vc::GameObject& o = scene.create_object("box");
        o.set_layer(layer);
        o.transform().set_position(at);
        o.add_component<vc::BoxCollider>().set_size(size);
    }
};

EngineStreet& engine_street() {
    static EngineStreet s;
    return s;
}

void BM_Engine_ShotRay(benchmark::State& state) {
    EngineStreet& s = engine_street();
    const int n = static_cast<int>(state.range(0));
    const vc::LayerMask mask =
        vc::layer_bit(kPeopleLayer) | vc::layer_bit(kBuildingLayer) | vc::layer_bit(kGroundLayer);
    int hits = 0;
    vc::RaycastHit hit;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const vc::Vec3 from = to_vec(shooter_at(i));
            // The range of 60 is passed separately from the direction, which is left at its
            // shooter-to-chest length; the raw side works out an end point instead. The vector
            // conversions are part of the timed work.
            hits += s.physics->raycast(from, to_vec(chest_of(i)) - from, hit, 60.0f, mask) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Engine_MeleeSphere(benchmark::State& state) {
    EngineStreet& s = engine_street();
    const int n = static_cast<int>(state.range(0));
    std::vector<vc::Collider*> found;
    std::size_t total = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            total += s.physics->overlap_sphere(to_vec(fist_at(i)), 0.15f, found, vc::layer_bit(kPeopleLayer));
    }
    benchmark::DoNotOptimize(total);
    // Average per batch, like the raw counter of the same name, so the two can be compared to see
    // that both sides found the same volumes.
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Times are per batch of 1000 queries, so a figure in microseconds reads directly as nanoseconds
// per query. Both sides of a pair need the same argument to be comparable.
BENCHMARK(BM_Raw_ShotRay)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_ShotRay)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_MeleeSphere)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_MeleeSphere)->Arg(kQueries)->Unit(benchmark::kMicrosecond);
