// Scale benchmark: what one frame of the game costs as the crowd grows.
//
// BM_Crowd/<N>: the hero (standing, no input) and N of the game's own city characters walking
//   their pavement loops (eight places on each loop of 8 nodes, loops in a grid around the hero)
//   in a headless engine. The scene is built and run for 4 s of warm-up before the timing; each
//   iteration is then one whole engine frame of 1/60 s. Counters:
//     frame_us_median, frame_us_p95  the frame's cost over the timed frames (processor time of
//                   the thread, so time spent waiting for a busy core is left out)
//     char_us       (median frame - median frame of the hero alone) / N: the cost per character
//     active        characters out walking at the end (all N unless some were lost)
//     objects       scene objects, hero and characters' parts included
//     bodies, awake physics bodies in the world, and moving ones not asleep at the end
//   N = 0 is the hero alone and runs first, so every later N in the same process subtracts it.
// Compare ratios of one run on one pinned core, e.g.
//   taskset -c 1 build/release/bench/scale_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "city/Path_maker.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/Population_Shared.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/CharacterValues.h"
#include "content/characters/PedestrianPlacer.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "foundation/Pause_functionality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;
constexpr int kTimedFrames = 360;
constexpr int kPlacesPerLoop = 8;
constexpr float kLoopSpacing = 24.0f;

// A 16 x 12 m loop of 8 nodes with its centre at `centre`.
vc::GameObject& pavement_loop(vc::Scene& scene, const vc::Vec3& centre) {
    static const vc::Vec3 kNodes[kPlacesPerLoop] = {{-8, 0, -6}, {-2.7f, 0, -6}, {2.7f, 0, -6}, {8, 0, -6},
                                                    {8, 0, 6},   {2.7f, 0, 6},   {-2.7f, 0, 6}, {-8, 0, 6}};
    vc::GameObject& loop = scene.create_object("PavementLoop");
    for (int i = 0; i < kPlacesPerLoop; ++i) {
        vc::GameObject& node = scene.create_object("node" + std::to_string(i), &loop);
        node.transform().set_position(centre + kNodes[i]);
    }
    loop.add_component<city::Path_maker>();
    return loop;
}

struct City {
    vc::Engine engine;
    int characters = 0;

    explicit City(int n) : characters(n) {
        // Class-wide values live for the whole process: every run starts from the game's start values.
        combat::Population_Shared::count = 0;
        combat::Generic_Health_System::this_object_default_health_save = 0;
        ::Pause_functionality::pause = false;
        engine.wall_clock().set_source([] { return 500; });
        engine.scenes().register_scene("crowd", [n](vc::Scene& scene) { build(scene, n); });
        engine.scenes().load_now("crowd");
    }

    static void build(vc::Scene& scene, int n) {
        foundation::layers::register_game_layers(scene);
        const int loops = (n + kPlacesPerLoop - 1) / kPlacesPerLoop;
        const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(loops)))));

        vc::Scene::BuildScope scope(scene);
        // The ground is paved in slabs of one grid cell, as a city's streets are many pieces: one
        // box the size of the whole town would make every ground ray dearer as the town grows.
        vc::GameObject& ground = scene.create_object("Ground");
        const int tiles = side + 2;
        for (int i = 0; i < tiles; ++i) {
            for (int j = 0; j < tiles; ++j) {
                vc::GameObject& slab = scene.create_object("Slab", &ground);
                slab.set_layer(foundation::layers::kGround);
                slab.transform().set_position(
                    {(static_cast<float>(i) - 0.5f * static_cast<float>(tiles - 1)) * kLoopSpacing, -0.5f,
                     (static_cast<float>(j) - 0.5f * static_cast<float>(tiles - 1)) * kLoopSpacing});
                slab.add_component<vc::BoxCollider>().set_size({kLoopSpacing, 1.0f, kLoopSpacing});
            }
        }

        const content::hero::HeroValuesLoad values = content::hero::load_hero_values();
        content::hero::build_hero(scene, values.values, {0.0f, 0.0f, 0.0f});

        vc::GameObject& population = scene.create_object("Population");
        auto& placer = population.add_component<content::characters::PedestrianPlacer>();
        placer.removal_radius = 1000;  // nobody is sent home for distance
        // The sandbox's mix of kinds.
        const vc::Prefab kinds[] = {
            content::characters::character_prefab("civilian"), content::characters::character_prefab("civilian"),
            content::characters::character_prefab("civilian"), content::characters::character_prefab("gangster"),
            content::characters::character_prefab("police"),   content::characters::character_prefab("thug")};
        int made = 0;
        for (int l = 0; l < loops; ++l) {
            // Loops fill the grid around the hero, who stands in a gap between four of them.
            const float x = (static_cast<float>(l % side) - 0.5f * static_cast<float>(side - 1)) * kLoopSpacing;
            const float z = (static_cast<float>(l / side) - 0.5f * static_cast<float>(side - 1)) * kLoopSpacing;
            vc::GameObject& loop = pavement_loop(scene, {x + kLoopSpacing * 0.5f, 0.0f, z + kLoopSpacing * 0.5f});
            for (int p = 0; p < kPlacesPerLoop && made < n; ++p, ++made) {
                vc::GameObject& c =
                    scene.instantiate(kinds[made % 6], loop.transform().child(static_cast<std::size_t>(p)).position());
                placer.placements.push_back({&c, &loop.transform(), p});
            }
        }
    }

    int active() const {
        int out = 0;
        for (auto* b : engine.scene()->find_components<combat::EnemySubscribe>(true))
            if (b->game_object().active_in_hierarchy()) ++out;
        return out;
    }
};

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The processor time this thread has used: on a loaded machine, time the thread spent waiting
// for the core is not the frame's cost.
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

double g_hero_alone_median_us = 0.0;

// One timed frame, kept out of line so that an instruction count can be limited to the timed
// frames: valgrind --tool=callgrind --toggle-collect='*timed_frame*' scale_bench ...
__attribute__((noinline)) void timed_frame(vc::Engine& engine) {
    engine.frame(kFrame);
}

void BM_Crowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    City city(n);
    city.engine.run_frames(kWarmUpFrames, kFrame);
    std::vector<double> frame_us;
    frame_us.reserve(kTimedFrames);
    for (auto _ : state) {
        const double t0 = thread_cpu_us();
        timed_frame(city.engine);
        frame_us.push_back(thread_cpu_us() - t0);
    }
    const double median = percentile(frame_us, 0.5);
    if (n == 0) g_hero_alone_median_us = median;
    state.counters["frame_us_median"] = median;
    state.counters["frame_us_p95"] = percentile(frame_us, 0.95);
    state.counters["char_us"] = n > 0 ? (median - g_hero_alone_median_us) / n : 0.0;
    state.counters["active"] = city.active();
    state.counters["objects"] = static_cast<double>(city.engine.scene()->objects().size());
    state.counters["bodies"] = static_cast<double>(city.engine.scene()->system<vc::PhysicsWorld>().body_count());
    int awake = 0;
    for (const vc::Rigidbody* b : city.engine.scene()->find_components<vc::Rigidbody>())
        awake += b->is_kinematic() || b->is_sleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}

}  // namespace

BENCHMARK(BM_Crowd)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
